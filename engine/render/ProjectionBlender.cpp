/*
 * Blends the camera's projection over time: BlendToMatrix records both ends, Update sets the
 * matrix in between, and Finish sets the exact target and runs the completion. The camera is
 * looked up anew each time; if it has gone, Update ends the blend without calling the completion.
 */
#include "engine/render/ProjectionBlender.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"

namespace bw {

void ProjectionBlender::BlendToMatrix(const Matrix4x4& target, float seconds,
                                      std::function<void()> onComplete) {
    Camera* cam = object()->GetComponent<Camera>();
    if (!cam) {
        Log::Line("Projection blend on " + object()->name + " has no camera to blend");
        return;
    }
    from_ = cam->projectionMatrix();
    to_ = target;
    duration_ = seconds;
    elapsed_ = 0;
    onComplete_ = std::move(onComplete);
    blending_ = true;
    if (seconds <= 0) Finish();
}

void ProjectionBlender::Update() {
    if (!blending_) return;
    Camera* cam = object()->GetComponent<Camera>();
    if (!cam) {
        blending_ = false;
        return;
    }
    elapsed_ += time().unscaledDeltaTime;
    // Tested before the division, so the blend factor stays below 1 and duration_ is not zero
    // there.
    if (elapsed_ >= duration_) {
        Finish();
        return;
    }
    cam->SetProjectionMatrix(Matrix4x4::Lerp(from_, to_, elapsed_ / duration_));
}

void ProjectionBlender::Finish() {
    blending_ = false;
    if (Camera* cam = object()->GetComponent<Camera>()) cam->SetProjectionMatrix(to_);
    // Taken out first: the action may start the next blend.
    auto done = std::move(onComplete_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly, and before
    // the call, which may store a new completion.
    onComplete_ = nullptr;
    if (done) done();
}

}  // namespace bw
