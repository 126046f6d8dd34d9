#pragma once
#include <functional>

#include "engine/math/Matrix4x4.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace bw {

class Camera;
class ProjectionBlender;

/// On the camera: the flat and the perspective projection, and the key that flips between
/// them. The key is V (for view): Space already plays and pauses the world.
class PerspectiveSwitcher : public Component {
public:
    /// The key that flips the projection.
    static constexpr const char* kKey = "v";

    Matrix4x4 ortho, perspective;
    /// Degrees of the perspective view's height.
    float fov = 60;
    float near = 0.3f, far = 1000;
    /// Half the visible height of the flat view, world units.
    float orthographicSize = 50;
    float aspect = 1;
    Ref<ProjectionBlender> blender;
    /// The flat view is the one wanted.
    bool orthoOn = true;
    Ref<Camera> camera;
    /// Blends the camera to the perspective (true) or the flat view; unset: the flag only.
    std::function<void(bool perspective)> blendTo;

    /// Flips to the other projection.
    void Flip();
    /// Asks for the flat (false) or perspective view; nothing when it is the one wanted already.
    void SetPerspective(bool on);

    void Start() override;
    void Update() override;
};

}  // namespace bw
