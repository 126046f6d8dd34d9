/*
 * Keeps the current paint colour and the one live selector that others reach through `instance`.
 * SetColorFromSlider picks a column of the strip, which starts out as DefaultStrip, and ClearColor
 * switches to no colour. Both set the colour, the preview and the no-colour mark together, so the
 * three agree.
 */
#include "game/parts/common/PaintColorSelector.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"

namespace bw {

PaintColorSelector* PaintColorSelector::instance = nullptr;

void PaintColorSelector::Awake() {
    // The first selector wins; a later one removes its own object and leaves `instance` alone.
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void PaintColorSelector::OnDestroy() {
    // The check matters for a rejected duplicate: its end must not unregister the live selector.
    if (instance == this) instance = nullptr;
}

PaintColorSelector::~PaintColorSelector() {
    if (instance == this) instance = nullptr;
}

void PaintColorSelector::ClickButton() { paintSelectorWindow = !paintSelectorWindow; }

void PaintColorSelector::SetColorFromSlider(float v) {
    // Not-a-number would pass through the clamp, and casting it to int is undefined.
    if (std::isnan(v) || colorTextureMap.empty()) return;
    v = std::clamp(v, 0.f, 1.f);
    paintSelectorSlider = v;
    // The right end is the last column, not one past it.
    int width = static_cast<int>(colorTextureMap.size());
    // With the default 57 colours, 0.5 gives column 28, and 1 gives 57, which is pulled back to
    // 56.
    int column = std::min(static_cast<int>(static_cast<float>(width) * v), width - 1);
    setColor = colorTextureMap[static_cast<size_t>(column)];
    disabledImage = false;
    clearImage = setColor;
}

void PaintColorSelector::ClearColor() {
    disabledImage = true;
    clearImage = Color::white();
    setColor = Color::clear();
    paintSelectorWindow = false;
}

std::vector<Color> PaintColorSelector::DefaultStrip() {
    std::vector<Color> strip{Color::white()};
    constexpr int kHues = 48;
    for (int i = 0; i < kHues; ++i) {
        float h = static_cast<float>(i) / kHues * 6.f;
        // Ramps up and down between 0 and 1 as h crosses the six sectors of the colour wheel,
        // eight hues to a sector. For i = 4, h is 0.5 and x is 0.5, an orange {1, 0.5, 0}.
        float x = 1 - std::fabs(std::fmod(h, 2.f) - 1);
        Color c;
        switch (static_cast<int>(h)) {
            case 0:
                c = {1, x, 0};
                break;
            case 1:
                c = {x, 1, 0};
                break;
            case 2:
                c = {0, 1, x};
                break;
            case 3:
                c = {0, x, 1};
                break;
            case 4:
                c = {x, 0, 1};
                break;
            default:
                c = {1, 0, x};
                break;
        }
        strip.push_back(c);
    }
    for (int i = 0; i < 8; ++i) {
        // Starts at 0.75, since white already opens the strip, and reaches exactly 0 at i = 7.
        float g = 0.75f - static_cast<float>(i) * 0.75f / 7.f;
        strip.push_back({g, g, g});
    }
    return strip;
}

}  // namespace bw
