#pragma once

namespace bw {

/// The scene's clock. Fixed steps are the physics clock; `timeScale` 0 stops them and `Seconds`.
struct Time {
    float deltaTime = 0;              ///< scaled seconds of the current frame (fixed step inside FixedUpdate)
    float unscaledDeltaTime = 0;      ///< real seconds of the current frame
    float fixedDeltaTime = 0.02f;     ///< seconds per physics step
    double time = 0;                  ///< scaled seconds since start
    double unscaledTime = 0;
    double fixedTime = 0;             ///< scaled seconds of physics simulated
    float timeScale = 1;
    int frameCount = 0;
    int maxFixedStepsPerFrame = 5;    ///< a slow frame never runs more physics than this
    bool inFixedStep = false;
};

}  // namespace bw
