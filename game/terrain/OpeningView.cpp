/*
 * Find slides a window along a height profile and scores each dry position, while Place feeds it
 * the terrain's ground heights and moves the camera to the winner. Find depends only on its
 * arguments, so it works on any profile.
 */
#include "game/terrain/OpeningView.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "game/terrain/TerrainChunk.h"
#include "game/terrain/TerrainController.h"

namespace bw {

std::optional<OpeningView> OpeningView::Find(
    const std::function<std::optional<float>(float)>& height, float from, float to, float near,
    float waterLevel) {
    std::optional<OpeningView> best;
    float bestScore = 0;
    constexpr float kStep = 1.0f;
    // The window stays wholly inside the range, so a range narrower than 28 units yields nullopt.
    for (float x = from + kHalfWidth; x <= to - kHalfWidth; x += kStep) {
        auto mid = height(x);
        if (!mid || *mid <= waterLevel + 1.0f) continue;
        float steepest = 0;
        bool whole = true;
        std::optional<float> last = height(x - kHalfWidth);
        for (float s = x - kHalfWidth + kStep; s <= x + kHalfWidth && whole; s += kStep) {
            auto h = height(s);
            if (!h || !last || *h <= waterLevel) {
                whole = false;
                break;
            }
            steepest = std::max(steepest, std::fabs(*h - *last) / kStep);
            last = h;
        }
        if (!whole) continue;
        // Any gentle spot beats every steeper one; among gentle ones the nearest wins, among
        // steeper ones the gentlest.
        float score = steepest <= kGentle ? std::fabs(x - near) : 1e6f + steepest * 1e4f;
        // A slope of 0.12 at 200 units scores 200, while 0.2 right beside `near` scores about
        // 1,002,000. On a tie the lower x stays.
        if (!best || score < bestScore) {
            best = OpeningView{x, *mid, steepest};
            bestScore = score;
        }
    }
    return best;
}

bool OpeningView::Place(TerrainController& terrain, Camera& camera, bool build) {
    TerrainChunk* centre = terrain.tileMap[1].get();
    if (!centre) return false;
    // Must precede the height queries below, which would otherwise describe the ground as it was
    // before the rebuild.
    if (build) terrain.RegenerateAll();
    const float water = centre->GetWorld().waterLevel;
    const float middle = centre->transform().position().x + TerrainLayout::Width * 0.5f;
    // The search spans three chunk widths around the centre chunk's middle and prefers spots near
    // world x 0. A water level of zero or less counts as no water, so the threshold drops far
    // below the ground.
    auto view = Find([&terrain](float x) { return terrain.GroundHeightAt(x); },
                     middle - TerrainLayout::Width * 1.5f, middle + TerrainLayout::Width * 1.5f,
                     0.0f, water > 0 ? water : -1e9f);
    const float size = camera.orthographicSize;
    // Only z survives from the old position, and only if far enough back: -10 becomes -24, -40
    // stays.
    Vector3 p = camera.transform().position();
    float x = view ? view->x : centre->transform().position().x;
    float y = view ? view->CameraY(size)
                   : terrain.GroundHeightAt(x).value_or(0.0f) + size * (1 - 2 * kGroundShare);
    // Deep enough that the cut face in front of the ground stays in view.
    camera.transform().SetPosition({x, y, std::min(p.z, -24.0f)});
    // The chunks follow the camera at the next physics step.
    return view.has_value();
}

}  // namespace bw
