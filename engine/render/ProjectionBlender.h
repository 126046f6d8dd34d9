#pragma once
#include <functional>

#include "engine/math/Matrix4x4.h"
#include "engine/scene/Component.h"

namespace bw {

/// Moves the projection of the camera on the same object from its current matrix to a target one
/// over a time, element by element, then calls a completion action once. Runs on unscaled time so
/// a stopped clock cannot freeze it.
class ProjectionBlender : public Component {
public:
    /// Starts a blend over `seconds` (≤ 0: at once, completion called now). A blend already
    /// running is replaced and its completion is not called.
    void BlendToMatrix(const Matrix4x4& target, float seconds,
                       std::function<void()> onComplete = {});
    bool isBlending() const { return blending_; }

    void Update() override;

private:
    void Finish();
    Matrix4x4 from_, to_;
    float duration_ = 0, elapsed_ = 0;
    bool blending_ = false;
    std::function<void()> onComplete_;
};

}  // namespace bw
