#pragma once
#include <array>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "game/core/Part.h"
#include "game/parts/destructive/DestructiveSettings.h"

namespace bw {

class Joint2D;
class ParticleSystem;

/// Something the saw's teeth are in: the touched object and the particles its touch throws up.
struct SawBits {
    Ref<Object> obj;
    Ref<ParticleSystem> dust;
};

/// A motor with a toothed bar: while its switch is on the chain runs round the bar and what
/// the teeth touch throws up dirt (the ground) or sparks (parts). It cuts by the collision of
/// its bar; the bar's edge also cuts ropes, pops balloons and bites into loose bodies.
class Chainsaw : public Part {
public:
    static constexpr std::array kSettingsRead = {DestructiveSettings::kControlSwitch};
    Ref<Switch> powerSwitch;
    /// The chain's picture, whose texture runs round the bar.
    Ref<MeshRenderer> meshRenderer;
    Ref<ParticleSystem> particleSparks, particleDirt, particleChips;
    /// The chain texture's offset.
    Vector2 offset;
    std::vector<SawBits> sawBits;

    /// The teeth came into or out of touch with a collider.
    void TeethEnter(Collider2D& other, Vector2 at);
    void TeethExit(Collider2D& other);
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;
};

/// The cutting edge of a blade, on the blade's trigger area: a rope (not a chain) across it is
/// cut, a balloon that touches it pops, and a loose body (one of no part) that meets it fast
/// enough is stuck to it by a joint that breaks under the push of the meeting.
class BladeEdge : public Component {
public:
    Ref<Part> part;
    /// The blade's body.
    Ref<Rigidbody2D> bladeBody;
    /// Break force of a stuck body's joint per unit of the meeting's speed; the speed below
    /// which nothing sticks (units/s).
    float stickForce = 2, stickSpeed = 3;
    Ref<Joint2D> landJoint;
    /// The edge, in the blade object's own frame: from `edgeFrom` to `edgeTo`, `reach` thick.
    Vector2 edgeFrom, edgeTo;
    float reach = 0.15f;
    /// Ropes cut and bodies stuck in this run (for automation and tests).
    int cuts = 0, stuck = 0;

    void StickTo(Rigidbody2D& body, Vector2 impulse);
    void OnTriggerEnter2D(Collider2D& other) override;
    void FixedUpdate() override;
};

/// The saw's trigger area: hands what its teeth meet to the chainsaw.
class SawTeeth : public Component {
public:
    Ref<Chainsaw> saw;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
};

}  // namespace bw
