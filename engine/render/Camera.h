#pragma once
#include <optional>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace bw {

class Scene;

/// A half-line from `origin` along the unit vector `direction`.
struct Ray {
    Vector3 origin;
    Vector3 direction;
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Looks along its object's forward (+z unrotated), +y up. Orthographic by default (the world
/// seen flat, depth only ordering), or perspective; the projection can be overridden (a blend in
/// progress does that). Screen points are in pixels from the lower-left corner, with z the
/// distance in world units in front of the camera.
class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5;  ///< half the visible height, world units
    float fieldOfView = 60;      ///< vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// A flat view also shows this many world units behind its near plane: only depth orders
    /// what it shows, so a close camera need not lose what stands just behind it.
    float flatReachBehind = 0;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogStartDistance = 0;  ///< world units from the camera where fog begins
    float fogEndDistance = 300;  ///< where it hides everything
    /// Depth of the backdrop in a flat view, as a multiple of `orthographicSize`: above 0,
    /// backdrop surfaces lying beyond `backdropPlaneZ` shrink toward the camera's eye line as
    /// d / (d + their depth behind the plane), d = this × `orthographicSize`, so the landscape
    /// recedes to a horizon while everything on the plane keeps its flat position. 0 leaves the
    /// backdrop flat. Ignored in a perspective view.
    float backdropDepth = 0;
    float backdropPlaneZ = 0;  ///< world z where the backdrop meets the flat view

    /// The projection in use: the override when set, else the one built from the fields above.
    Matrix4x4 projectionMatrix() const;
    /// Replaces the projection until `ResetProjectionMatrix`.
    void SetProjectionMatrix(const Matrix4x4& m) { override_ = m; }
    void ResetProjectionMatrix() { override_.reset(); }
    bool hasProjectionOverride() const { return override_.has_value(); }
    /// World to camera space (camera space looks along -z, as GL expects).
    Matrix4x4 worldToCameraMatrix() const;

    /// The target size in pixels; the renderer sets it at every draw.
    void SetPixelSize(int w, int h);
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    float aspect() const {
        return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_);
    }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    /// The first active, enabled camera tagged "MainCamera", else the first active one; null if
    /// none.
    static Camera* Main(const Scene& scene);

    void Awake() override;
    void OnDestroy() override;
    ~Camera() override;

private:
    std::optional<Matrix4x4> override_;
    int pixelWidth_ = 1280, pixelHeight_ = 720;
};

}  // namespace bw
