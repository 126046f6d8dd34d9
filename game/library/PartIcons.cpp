/*
 * Draws a template's picture in software. Render builds the template in a temporary scene,
 * collects the visible surfaces into a draw list, rasterises the triangles at twice the wanted
 * size with a depth test and blending, and averages the result down. PartTemplate::Icon keeps the
 * picture after the first request, and PartsCatagory::Icon borrows one from the folder's parts.
 */
#include "game/library/PartIcons.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/library/PartTemplate.h"
#include "game/library/PartsCatagory.h"

namespace bw {

namespace {

// Square, row-major pixel arrays of size × size. A depth value means something only where
// `covered` is true, since the array starts out filled with 0.
struct Raster {
    int size;
    std::vector<float> depth;
    std::vector<Color> color;
    std::vector<bool> covered;
};

Color Sample(const Material* m, float u, float v) {
    Color c = m ? m->color : Color::white();
    if (m && m->mainTexture && !m->mainTexture->image().empty()) {
        Color t = m->mainTexture->image().GetPixelBilinear(
            u * m->mainTextureScale.x + m->mainTextureOffset.x,
            v * m->mainTextureScale.y + m->mainTextureOffset.y, WrapMode::Repeat);
        c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
    }
    return c;
}

void Fill(Raster& r, const Vertex* v[3], const Material* m, float scale, float ox, float oy) {
    float x[3], y[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = (v[i]->x - ox) * scale;
        y[i] = (v[i]->y - oy) * scale;
    }
    // Twice the signed area. The weights below are divided by it, so the signs cancel and both
    // windings are filled. For (0,0), (4,0), (0,4) it is 16, and the pixel centre (0.5, 0.5) gets
    // the weights 0.75, 0.125 and 0.125.
    float area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    // A triangle seen edge-on has no area and would make the weights divide by zero.
    if (std::fabs(area) < 1e-9f) return;
    int x0 = std::max(0, static_cast<int>(std::floor(std::min({x[0], x[1], x[2]}))));
    int x1 = std::min(r.size - 1, static_cast<int>(std::ceil(std::max({x[0], x[1], x[2]}))));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min({y[0], y[1], y[2]}))));
    int y1 = std::min(r.size - 1, static_cast<int>(std::ceil(std::max({y[0], y[1], y[2]}))));
    for (int py = y0; py <= y1; ++py)
        for (int px = x0; px <= x1; ++px) {
            float cx = px + 0.5f, cy = py + 0.5f;
            float w0 = ((x[1] - cx) * (y[2] - cy) - (x[2] - cx) * (y[1] - cy)) / area;
            float w1 = ((x[2] - cx) * (y[0] - cy) - (x[0] - cx) * (y[2] - cy)) / area;
            float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            float z = w0 * v[0]->z + w1 * v[1]->z + w2 * v[2]->z;
            size_t i = static_cast<size_t>(py) * r.size + px;
            // The small tolerance lets a later triangle at the same depth draw over an earlier
            // one, so draw order decides between coplanar surfaces.
            if (r.covered[i] && z > r.depth[i] + 1e-5f) continue;  // smaller z is nearer
            float u = w0 * v[0]->u + w1 * v[1]->u + w2 * v[2]->u;
            float vv = w0 * v[0]->v + w1 * v[1]->v + w2 * v[2]->v;
            Color c = Sample(m, u, vv);
            auto ch = [&](uint8_t a, uint8_t b, uint8_t cc) {
                return (w0 * a + w1 * b + w2 * cc) / 255.f;
            };
            c = {c.r * ch(v[0]->r, v[1]->r, v[2]->r), c.g * ch(v[0]->g, v[1]->g, v[2]->g),
                 c.b * ch(v[0]->b, v[1]->b, v[2]->b), c.a * ch(v[0]->a, v[1]->a, v[2]->a)};
            Color below = r.covered[i] ? r.color[i] : Color::clear();
            // A translucent pixel also raises the alpha below it: 0.5 over a clear pixel leaves
            // 0.5, while over an opaque one the alpha stays 1.
            r.color[i] = c.a >= 0.999f ? c : Color::Lerp(below, {c.r, c.g, c.b, 1}, c.a);
            r.depth[i] = z;
            r.covered[i] = true;
        }
}

}  // namespace

Image PartIcons::Render(const PartTemplate& t, int size) {
    if (!t.buildable || !t.tmpl.build || size <= 0) return {};
    // Must stay alive until the last Fill, because the batches refer to materials used by its
    // objects.
    Scene scratch;
    scratch.Instantiate(t.tmpl);
    DrawList list;
    for (RenderComponent* rc : scratch.FindAll<RenderComponent>())
        if (rc->visible && rc->object()->activeInHierarchy()) rc->Collect(list);
    list.Finish();
    if (list.vertices.empty()) return {};
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (auto& v : list.vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    // Supersample twice, with a margin of a tenth on each side.
    const int ss = 2;
    Raster r{size * ss, {}, {}, {}};
    size_t n = static_cast<size_t>(r.size) * r.size;
    r.depth.assign(n, 0);
    r.color.assign(n, Color::clear());
    r.covered.assign(n, false);
    // One extent for both axes keeps the proportions, and the lower limit avoids a division by
    // zero when all vertices coincide.
    float extent = std::max({maxX - minX, maxY - minY, 1e-3f});
    // At size 96 the raster is 192 wide; an extent of 2 gives 76.8 pixels per unit, so the part
    // covers 153.6 pixels and leaves 19.2 on each side.
    float scale = r.size * 0.8f / extent;
    float ox = (minX + maxX) / 2 - r.size / 2.f / scale,
          oy = (minY + maxY) / 2 - r.size / 2.f / scale;
    for (const DrawBatch& b : list.batches)
        for (uint32_t i = 0; i + 2 < b.indexCount; i += 3) {
            const Vertex* v[3] = {&list.vertices[list.indices[b.firstIndex + i]],
                                  &list.vertices[list.indices[b.firstIndex + i + 1]],
                                  &list.vertices[list.indices[b.firstIndex + i + 2]]};
            Fill(r, v, b.material, scale, ox, oy);
        }
    Image out(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Color sum = Color::clear();
            for (int dy = 0; dy < ss; ++dy)
                for (int dx = 0; dx < ss; ++dx) {
                    const Color& c =
                        r.color[static_cast<size_t>(y * ss + dy) * r.size + x * ss + dx];
                    // Colours are weighted by alpha so that clear samples do not darken the edges:
                    // two opaque red samples and two clear ones average to full red with alpha
                    // 0.5.
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            float a = sum.a / (ss * ss);
            out.SetPixel(
                x, y,
                a > 0 ? Color{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, a} : Color::clear());
        }
    return out;
}

const std::shared_ptr<Texture>& PartTemplate::Icon() const {
    if (!iconDrawn && !partIcon) {
        Image img = PartIcons::Render(*this);
        if (!img.empty()) partIcon = std::make_shared<Texture>(std::move(img));
    }
    // Set even when nothing could be drawn, so an empty template is not rendered again at each
    // call.
    iconDrawn = true;
    return partIcon;
}

std::shared_ptr<Texture> PartsCatagory::Icon() {
    // The picture found is stored in `Sprite`, and the search stops there, so the parts after it
    // are not rendered for the folder's sake.
    if (!Sprite)
        for (auto& t : AvailableParts)
            if (t && t->_enabled && t->Icon()) {
                Sprite = t->Icon();
                break;
            }
    return Sprite;
}

}  // namespace bw
