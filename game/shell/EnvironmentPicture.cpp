/*
 * Paints a small layered landscape with ImGui primitives, back to front: sky, then stars and earth
 * or a sun, then ridges with optional water between them. All positions are fractions of the given
 * rectangle, so the scene scales with the button. Nothing is kept between calls, and the same look
 * and rectangle give the same picture in every frame.
 */
#include "game/shell/EnvironmentPicture.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace bw {

namespace {
// Shade scales the colour but not the alpha, and each channel is clamped before packing, so a
// shade above 1 cannot overflow its byte. For example 0.7 at shade 0.85 gives 0.595, packed as
// 152, while 0.97 at 1.1 is held at 255.
ImU32 Col(Color c, float shade = 1, float a = 1) {
    auto ch = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(ch(c.r * shade), ch(c.g * shade), ch(c.b * shade), ch(c.a * a));
}

// A ridge of hills across the picture: heights from a few waves, filled down to `base`.
void Ridge(ImDrawList* d, float l, float r, float base, float level, float amp, float phase,
           ImU32 col) {
    constexpr int kSteps = 24;
    for (int i = 0; i < kSteps; ++i) {
        float x0 = l + (r - l) * i / kSteps, x1 = l + (r - l) * (i + 1) / kSteps;
        // The weights 0.6 and 0.4 add up to 1, so the outline stays within `amp` of `level`. The
        // lower bound on the width avoids dividing by zero.
        auto h = [&](float x) {
            float u = (x - l) / std::max(r - l, 1.0f);
            return level - amp * (0.6f * std::sin(u * 7.0f + phase) +
                                  0.4f * std::sin(u * 13.0f + phase * 2.3f));
        };
        d->AddQuadFilled({x0, h(x0)}, {x1, h(x1)}, {x1, base}, {x0, base}, col);
    }
}
}  // namespace

void DrawEnvironmentPicture(const EnvironmentLook& look, float left, float top, float right,
                            float bottom) {
    ImDrawList* d = ImGui::GetWindowDrawList();
    const float w = right - left, h = bottom - top;
    // Leaves before the clip rectangle is pushed, so push and pop stay paired.
    if (w < 4 || h < 4) return;
    // Circle radii follow the height alone, so in a narrow rectangle they could reach past its
    // sides without this clip.
    d->PushClipRect({left, top}, {right, bottom}, true);
    // The sky, lighter toward the horizon.
    const Color sky = look.airless ? Color{0.03f, 0.03f, 0.06f, 1} : look.sky;
    d->AddRectFilledMultiColor({left, top}, {right, bottom}, Col(sky, 0.85f), Col(sky, 0.85f),
                               Col(sky, 1.1f), Col(sky, 1.1f));
    if (look.airless) {
        // Stars, and the earth hanging in the black.
        for (int i = 0; i < 14; ++i) {
            // Taking the fraction of a fixed step scatters the stars without a random source, so
            // they do not flicker: the first three fall at 0.137, 0.755 and 0.373 of the width.
            float sx = left + w * std::fmod(0.137f + i * 0.618f, 1.0f);
            float sy = top + h * 0.5f * std::fmod(0.31f + i * 0.414f, 1.0f);
            d->AddRectFilled({sx, sy}, {sx + 1.5f, sy + 1.5f}, IM_COL32(240, 240, 255, 220));
        }
        d->AddCircleFilled({left + w * 0.74f, top + h * 0.24f}, h * 0.12f,
                           IM_COL32(70, 130, 210, 255));
        d->AddCircleFilled({left + w * 0.72f, top + h * 0.22f}, h * 0.05f,
                           IM_COL32(90, 170, 90, 255));
    } else {
        d->AddCircleFilled({left + w * 0.78f, top + h * 0.22f}, h * 0.1f,
                           IM_COL32(255, 236, 150, 255));
    }
    // Far heights with their caps, nearer ground, and water in the valley.
    Ridge(d, left, right, bottom, top + h * 0.52f, h * 0.16f, 0.7f, Col(look.far, 0.9f));
    Ridge(d, left, right, top + h * 0.45f, top + h * 0.38f, h * 0.06f, 2.1f, Col(look.peak));
    // Painted over the caps, so they show only where they stand higher than this ridge.
    Ridge(d, left, right, bottom, top + h * 0.52f, h * 0.16f, 0.7f, Col(look.far, 0.9f));
    if (look.water)
        d->AddRectFilled({left, top + h * 0.7f}, {right, bottom}, Col({0.2f, 0.45f, 0.8f, 1}));
    // This ridge's top runs between 0.68 and 0.84 of the height, so water starting at 0.7 shows
    // only in its dips.
    Ridge(d, left, right, bottom, top + h * 0.76f, h * 0.08f, 4.0f, Col(look.near));
    d->PopClipRect();
}

// The closure holds its own copy of the look, so the caller's may go away.
std::function<void(float, float, float, float)> EnvironmentPictureOf(EnvironmentLook look) {
    return [look](float left, float top, float right, float bottom) {
        DrawEnvironmentPicture(look, left, top, right, bottom);
    };
}

}  // namespace bw
