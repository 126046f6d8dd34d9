#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "game/core/Part.h"
#include "game/parts/riders/RiderSettings.h"

namespace bw {

class Collider2D;
class Joint2D;
class Object;
class Rigidbody2D;

/// What a person is doing, worked out afresh every physics step (run time only). `Mounting`,
/// `LowAtmosphere` and `Rocketing` are kept for their numbers; a seated person is told by
/// `mounted`, not by its state.
enum class PersonState : int32_t {
    Mounting = 0,
    ZeroG = 1,
    LowAtmosphere = 2,
    Rocketing = 3,
    Parachuting = 4,
    Falling = 5,
    Grounded = 6,
    Submerged = 7
};

/// The figure's animation parameters; `Update` poses the limbs from them every frame.
struct PersonAnimation {
    /// Walking speed share, 0..1.
    float run = 0;
    bool jump = false, swimming = false, floating = false, falling = false, riding = false,
         forward = false, backward = false;
    /// How fast the animation plays.
    float speed = 1;
};

/// A little figure that walks on whatever it stands on (keeping that body's speed), jumps,
/// swims, floats where there is no air, flies with a back-pack rocket and opens a parachute.
/// It steers through "Move Control"; seated in a vehicle it turns the vehicle instead.
class Person : public Part {
public:
    /// Every setting the class reads.
    static constexpr std::array kSettingsRead = {RiderSettings::kJump, RiderSettings::kRocket,
                                                 RiderSettings::kParachute,
                                                 RiderSettings::kMoveControl};
    /// Length of the ground ray below the ground mark, units.
    static constexpr float kGroundRay = 0.7f;
    /// Walking speed at full steering and the speed a jump adds, units/s; seconds between jumps
    /// and before the figure may turn in the air after leaving the ground.
    static constexpr float kWalkSpeed = 10, kJumpSpeed = 15, kJumpCooldown = 0.25f,
                           kTurnCooldown = 2.25f;
    /// Pushes: steering in the air, swimming (and with "Jump" held), the back-pack rocket, and
    /// the walker's push back on the ground, force units; the turn of full steering, torque.
    static constexpr float kAirSteer = 5, kSwim = 25, kSwimFast = 75, kRocketPush = 125,
                           kGroundPush = 5, kTurnTorque = 100;
    /// An open parachute: no pull below `kChuteSlow` units/s, folds at `kChuteFold` or slower,
    /// pulls back with `kChutePull` and rights itself with up to `kChuteRight`.
    static constexpr float kChuteSlow = 8, kChuteFold = 1, kChutePull = 90, kChuteRight = 25;

    /// The on-part switches of "Jump", "Rocket" and "Parachute".
    Ref<Switch> jumpSwitch, rocketSwitch, parachuteSwitch;
    PersonAnimation anim;
    /// The parachute is open (what its picture shows).
    bool parachuteDeployed = false;
    /// The figure's picture (turned to face where it goes), the back-pack flame, the height the
    /// ground ray starts from, the back-pack and the canopy.
    Ref<Object> bodyTx, flameObj, groundCast, backpackTx, parachuteObj;
    /// The limbs the animation turns, each about its joint.
    Ref<Object> armFront, armBack, legFront, legBack, shinFront, shinBack, headTx;
    bool _grounded = false;
    PersonState personState = PersonState::Grounded;
    /// Facing on the ground: 0 (right) or 180 (left), degrees.
    float lastY = 0;
    /// Seated in a vehicle.
    bool mounted = false;
    float jumpCooldown = 0, turnCooldown = 0;
    /// The speed walking aims at, units/s.
    Vector2 targetVelocity;
    /// The body stood on, if it has one, and the ground the ray found.
    Ref<Rigidbody2D> groundBody;
    Ref<Collider2D> hitCollider;
    /// The riding pose is shown, and how far its knees bend (degrees; the seat sets it: a chair
    /// bends them down, a cockpit keeps the legs forward inside it).
    bool riding = false;
    float ridingKnee = -80;
    /// The vehicle holding this person and the joint that does it (set by the vehicle).
    Ref<Part> seat;
    Ref<Joint2D> seatJoint;
    /// The picture's facing at the last step: yaw about the vertical axis, roll about the view
    /// axis, degrees.
    float facingYaw = 0, facingRoll = 0;

    /// The ground below the ground mark within `distance` units: the hit nearest the body among
    /// solid colliders of other things this person can collide with; null when there is none.
    Collider2D* GroundCast(float distance);
    /// Shows (true) or leaves the riding pose.
    void SetRiding(bool s);
    /// Held in a seat by a live joint (a seat or joint that is gone holds nobody).
    bool Seated() const;
    /// Free again: not mounted, out of the riding pose, held by no seat.
    void LeaveSeat();

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    bool RunsAtmosphereRule() const override { return false; }
    std::vector<std::pair<std::string, double>> LiveState() const override;
    void Update() override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;

private:
    void Bind();
    void StepFree(Rigidbody2D& body, float dt, bool deployed);
    void StepParachute(Rigidbody2D& body);
    void Pose(float dt);
    /// "Move Control" as (x, y), each kept in −1..1 (a file may carry anything).
    Vector2 Steering() const;
    bool On(const char* name) const;
    float walkPhase_ = 0;
};

}  // namespace bw
