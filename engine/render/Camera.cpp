/*
 * Builds the view and projection matrices, converts between screen pixels and world points with
 * them, and finds a scene's main camera. ScreenToWorldPoint works through ScreenPointToRay, which
 * inverts the same matrix product that WorldToScreenPoint applies. Awake and OnDestroy maintain
 * the list of live cameras that Main searches.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace bw {

Matrix4x4 Camera::projectionMatrix() const {
    if (override_) return *override_;
    if (orthographic) {
        // Size 5 at 1280 x 720 shows 10 units of height and about 17.8 of width.
        float h = orthographicSize, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane - flatReachBehind, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Mirrors z, because objects look along +z and camera space along -z. The unit scale below
    // keeps a scaled object from distorting the view.
    Matrix4x4 flip;
    flip.at(2, 2) = -1;
    const Transform& t = transform();
    return flip * Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

void Camera::SetPixelSize(int w, int h) {
    pixelWidth_ = w > 0 ? w : 1;
    pixelHeight_ = h > 0 ? h : 1;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Matrix4x4 vp = projectionMatrix() * worldToCameraMatrix();
    Vector3 ndc = vp.MultiplyPoint(world);
    // Measured along forward instead of taken from ndc.z, so it is in world units under either
    // projection.
    float depth = Vector3::Dot(world - transform().position(), transform().forward());
    return {(ndc.x + 1) * 0.5f * pixelWidth_, (ndc.y + 1) * 0.5f * pixelHeight_, depth};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    Matrix4x4 inv = (projectionMatrix() * worldToCameraMatrix()).inverse();
    float nx = screen.x / pixelWidth_ * 2 - 1, ny = screen.y / pixelHeight_ * 2 - 1;
    Vector3 nearP = inv.MultiplyPoint({nx, ny, -1});
    Vector3 farP = inv.MultiplyPoint({nx, ny, 1});
    Vector3 dir = (farP - nearP).normalized();
    if (dir == Vector3{}) dir = transform().forward();
    return {nearP, dir};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Ray r = ScreenPointToRay(screen);
    Vector3 fwd = transform().forward(), cam = transform().position();
    float along = Vector3::Dot(r.direction, fwd);
    if (std::fabs(along) < 1e-6f) return r.origin;
    // The ray starts on the near plane, so only the rest is travelled: looking straight ahead, z =
    // 10 with that plane at 0.3 gives t = 9.7.
    float t = (screen.z - Vector3::Dot(r.origin - cam, fwd)) / along;
    return r.GetPoint(t);
}

namespace {
// Live cameras in the order they woke: the main-camera question is asked every frame by the
// frontends and the terrain, and scanning every component of a big world for it each time adds up.
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> all;
    return all;
}
}  // namespace

void Camera::Awake() {
    auto& all = LiveCameras();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Camera::OnDestroy() { std::erase(LiveCameras(), this); }

// Repeats the removal so that no dangling pointer stays in the list if OnDestroy did not run; a
// second removal does nothing.
Camera::~Camera() { std::erase(LiveCameras(), this); }

Camera* Camera::Main(const Scene& scene) {
    Camera* first = nullptr;
    for (Camera* c : LiveCameras()) {
        if (c->scene() != &scene || !c->isActiveAndEnabled()) continue;
        if (c->object()->tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

}  // namespace bw
