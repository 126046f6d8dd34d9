#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace bw {

class RadioButtons;
class Scene;
class SlidingWindow;

/// The view window from the menu: the flat or the perspective view, and a jump of the camera
/// to the ground, the clouds, the edge of space or space itself.
class ViewPanel : public Component {
public:
    /// The single window, or null.
    static ViewPanel* instance;
    /// Altitudes of the jumps, world units (the ground's own is measured under the camera).
    static constexpr float kClouds = 310, kEdgeOfSpace = 44000, kSpace = 50000;

    Ref<SlidingWindow> ourWindow;
    Ref<RadioButtons> projection;
    /// Whether the perspective view is on, and the switch to it (the camera's).
    std::function<bool()> perspectiveOn;
    std::function<void(bool)> setPerspective;
    /// Moves the camera to an altitude; the ground's height under the camera.
    std::function<void(float)> goToAltitude;
    std::function<float()> groundAltitude;

    /// Makes the "View Window" and the menu's "View Button".
    static ViewPanel* Build(Scene& scene);
    void Open();
    void Close();
    /// The window's jumps: 0 the ground, 1 the clouds, 2 the edge of space, 3 space.
    void GoTo(int where);

    void Awake() override;
    void OnDestroy() override;
    ~ViewPanel() override;
};

}  // namespace bw
