#pragma once
#include <array>
#include <memory>

#include "game/core/Part.h"
#include "game/parts/winch/WinchSettings.h"

namespace bw {

class DistanceJoint2D;
class Material;
class MeshRenderer;
class Object;
class SpringJoint2D;

/// A drum with a hook on a rope of adjustable length. "Release Winch" pays the rope out (at half
/// the release speed, never more than 5 units of slack), "Retract Winch" reels it in, both on
/// hold it. Its antenna is on while the hook is home under the drum. The drum is the part's first
/// body, the hook its second, so other parts tie to the hook like to any body.
class Winch : public Part {
public:
    /// Every setting the class reads.
    static constexpr std::array kSettingsRead = {
        WinchSettings::kReleaseWinch, WinchSettings::kRetractWinch, WinchSettings::kRopeLength,
        WinchSettings::kReleaseSpeed, WinchSettings::kRetractSpeed};
    /// The hook is home (antenna on) while its body is at most this far from the drum's.
    static constexpr float kHomeReach = 0.52f;
    /// Rope paid out beyond the hook's distance, world units, at most.
    static constexpr float kMaxSlack = 5;

    Ref<Rigidbody2D> hookBody;
    /// The drawn rope: a strip hanging from the drum's mouth, turned and stretched to the hook.
    Ref<Object> ropeMesh;
    Ref<Switch> switchOut, switchIn;
    /// The lamp on the antenna's mast, lit while the hook is home, with its two looks.
    Ref<MeshRenderer> homeLamp;
    std::shared_ptr<Material> homeOn, homeOff;
    /// Holds the hook at most "Rope Length" from the drum.
    Ref<DistanceJoint2D> ropeJoint;
    /// Pulls the hook in softly while the rope is shorter than the hook hangs.
    Ref<SpringJoint2D> springJoint;

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    std::vector<std::pair<std::string, double>> LiveState() const override;
    /// The hook's distance from the drum's body now, world units (0 without both bodies).
    float HookDistance() const;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;

private:
    void BuildJoints();
    /// "Rope Length" after one step of `dt` seconds of the switches.
    float NextLength(float dt) const;
    void ApplyLength();
    void DrawRope();
};

}  // namespace bw
