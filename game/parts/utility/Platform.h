#pragma once
#include <array>
#include <vector>

#include "game/core/Part.h"

namespace bw {

class Object;

/// A platform whose legs reach straight down to the ground wherever it stands. The legs are
/// pictures: they hold nothing up.
class Platform : public Part {
public:
    static constexpr std::array<const char*, 0> kSettingsRead = {};
    /// How far down a leg looks for the ground, world units.
    static constexpr float kReach = 700;

    std::vector<Ref<Object>> platformLegs;
    /// Legs that found the ground at the last step.
    int legsOnGround = 0;

    std::vector<std::pair<std::string, double>> LiveState() const override;
    /// Stretches each leg down to the ground under it (a leg with no ground below keeps its
    /// length).
    void ReachDown();

protected:
    void OnPartStart() override { ReachDown(); }
    void OnPartFixedStep() override;
};

}  // namespace bw
