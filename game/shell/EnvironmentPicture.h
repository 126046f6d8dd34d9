#pragma once
#include <functional>

#include "engine/math/Color.h"

namespace bw {

/// What an environment's button picture shows: its sky, its far and near ground, the colour
/// of its heights, whether it has water and whether it has air (no air: a black sky with
/// stars and the earth instead of the sun).
struct EnvironmentLook {
    Color sky{0.7f, 0.84f, 0.97f, 1};
    Color far{0.5f, 0.5f, 0.5f, 1};
    Color near{0.3f, 0.5f, 0.2f, 1};
    Color peak{0.9f, 0.9f, 0.95f, 1};
    bool water = false;
    bool airless = false;
};

/// Draws the little landscape of `look` into the interface's current window, in the screen
/// rectangle from (left, top) to (right, bottom), pixels, y down.
void DrawEnvironmentPicture(const EnvironmentLook& look, float left, float top, float right,
                            float bottom);
/// The same as a button's picture (left, top, right, bottom).
std::function<void(float, float, float, float)> EnvironmentPictureOf(EnvironmentLook look);

}  // namespace bw
