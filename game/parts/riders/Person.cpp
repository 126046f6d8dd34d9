/*
 * Moves and animates a person. Each physics step reads steering and switches from the part's
 * settings, folds a spent parachute, and then either turns the vehicle the person sits in or hands
 * over to `StepFree`. That works out the state from a ground ray, the height and the water, and
 * pushes the body to suit. The steps leave their result in `anim`, which `Pose` reads every frame
 * to turn the limbs, so the limb angles follow from the physics and do not feed back into it.
 */
#include "game/parts/riders/Person.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Quaternion.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/core/WorldController.h"
#include "game/logic/MountedSignals.h"
#include "game/logic/Switch.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace S = RiderSettings;

namespace {

constexpr float kRadToDeg = 180 / std::numbers::pi_v<float>;

// A zero vector stays zero, so no steering gives no push; otherwise only the direction counts, as
// (0.2, 0) becomes (1, 0).
Vector2 Unit(Vector2 v) { return v.magnitude() > 0 ? v.normalized() : Vector2{}; }

// NaN and infinities become 0 before the clamp, because `std::clamp` would let NaN through and it
// would spread into the forces.
float Clamp1(float v) { return std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f; }

}  // namespace

void Person::Bind() { BindMountedSwitches(*this); }

void Person::OnPartStart() {
    Bind();
    if (Object* pack = backpackTx.get())
        pack->transform.SetLocalPosition({-0.259f, 0.368f, 0.251f});
    RestoreControls();
    // The camera keeps the person in view.
    if (auto* w = WorldController::instance; w && w->followPart) w->followPart(this);
}

void Person::RestoreFromData(std::shared_ptr<PartData> d) {
    SetPartData(std::move(d));
    ResetToLastKnown();
    Bind();
    RestoreControls();
}

// A missing setting counts as off, and so does any value other than exactly 1.
bool Person::On(const char* name) const {
    auto s = partData->GetSetting(name);
    return s && s->Value == 1;
}

Vector2 Person::Steering() const {
    auto s = partData->GetSetting(S::kMoveControl);
    if (!s || !s->Value2D) return {};
    return {Clamp1(s->Value2D->x), Clamp1(s->Value2D->y)};
}

// `mounted` alone is not enough: it is a plain flag that stays true when the seat or its joint
// goes, so both references are tested too.
bool Person::Seated() const { return mounted && seat && seatJoint; }

// Only this person's side is cleared; the joint itself is not destroyed here.
void Person::LeaveSeat() {
    mounted = false;
    SetRiding(false);
    seat = nullptr;
    seatJoint = nullptr;
}

Collider2D* Person::GroundCast(float distance) {
    Rigidbody2D* body = partBodies.empty() ? nullptr : partBodies[0].get();
    if (!body || !scene()) return nullptr;
    Object* mark = groundCast.get();
    Vector2 from{transform().position().x,
                 mark ? mark->transform.position().y : transform().position().y};
    auto& physics = Physics2D::Of(*scene());
    const int own = object()->layer();
    Collider2D* best = nullptr;
    float bestDistance = 0;
    for (const RaycastHit2D& hit : physics.RaycastAll(from, {0, -1}, distance)) {
        Collider2D* c = hit.collider;
        // The person's own body carries the "Player" tag, so without this test the ray could take
        // it for ground. Other persons are passed over as well.
        if (!c || c->isTrigger() || c->object()->tag == "Player") continue;
        // What the person can collide with: its own layer, the ground layer of the landscape
        // (13) and whatever the layer matrix lets meet it (the terrain of this world).
        int layer = c->object()->layer();
        if (layer != own && layer != 13 && physics.GetIgnoreLayerCollision(own, layer)) continue;
        float d = Vector2::Distance(hit.point, body->position());
        if (!best || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

// Each way clears the flags that belong to the other mode, so no stale jump or lean shows up after
// the change.
void Person::SetRiding(bool s) {
    if (s) {
        anim.swimming = anim.floating = anim.jump = anim.falling = false;
        anim.run = 0;
    } else {
        anim.forward = anim.backward = false;
    }
    riding = s;
    anim.riding = s;
}

void Person::OnPartFixedStep() {
    if (playState != PlayState::Play) return;
    Rigidbody2D* body = partBodies.empty() ? nullptr : partBodies[0].get();
    if (!body) return;
    const float dt = time().fixedDeltaTime;
    const Vector2 move = Steering();
    const float m = move.x;

    // An open parachute folds once the person is (nearly) still.
    bool deployed = On(S::kParachute);
    // This comes before anything uses `deployed`, so a parachute switched on while standing still
    // folds in the same step. The setting has to be cleared too: with only the local flag dropped,
    // the canopy would open again once the body moved faster than 1.
    if (deployed && body->velocity().magnitude() <= kChuteFold) {
        auto chute = partData->GetSetting(S::kParachute);
        if (Switch* sw = parachuteSwitch.get(); sw && sw->GetData() == chute)
            sw->ForceSwitch(false);
        else if (chute)
            chute->Value = 0;
        deployed = false;
    }
    parachuteDeployed = deployed;
    // Stopping at exactly 0 matters, since `StepFree` compares both cooldowns with 0 by equality.
    jumpCooldown = std::max(0.f, jumpCooldown - dt);
    turnCooldown = std::max(0.f, turnCooldown - dt);

    // A seat that is gone (destroyed, its joint broken) holds nobody.
    if (mounted && !Seated()) LeaveSeat();
    if (mounted) {
        anim.swimming = anim.floating = anim.jump = anim.falling = false;
        anim.run = 0;
        anim.speed = 1;
        // The body is fixed in the seat, so this turns the vehicle.
        body->AddTorque(-kTurnTorque * m);
        anim.forward = move.x > 0;
        anim.backward = move.x < 0;
        // Nothing below runs while seated, so this class leaves `_grounded`, `personState` and the
        // facing as they were before the person sat down.
        return;
    }
    StepFree(*body, dt, deployed);
}

// The state is settled first because the turning, steering and jumping below depend on it. The
// rocket then adds its push in any state, and an open parachute has the last word.
void Person::StepFree(Rigidbody2D& body, float dt, bool deployed) {
    const Vector2 move = Steering();
    const float m = move.x;
    const bool jumpOn = On(S::kJump), rocketOn = On(S::kRocket);

    Collider2D* hit = GroundCast(kGroundRay);
    hitCollider = hit;
    if (hit) {
        _grounded = true;
        // The body the ground moves with (a collider on a child object moves with its parent's).
        groundBody = hit->attachedRigidbody();
        // Walking is measured against this speed, so a person on a moving body is carried along;
        // ground without a body counts as still.
        targetVelocity = groundBody ? groundBody->velocity() : Vector2{};
    } else {
        targetVelocity = Vector2::Lerp(targetVelocity, {}, std::min(1.f, dt * 25));
        _grounded = false;
        groundBody = nullptr;
    }
    anim.falling = !_grounded;

    WorldController* w = WorldController::instance;
    float height = transform().position().y + (w ? w->worldOffset.y : 0);
    anim.floating = false;
    // The order decides between overlapping cases: someone standing on the bottom under water
    // walks rather than swims, and thin air is tested before water.
    if (_grounded) {
        personState = PersonState::Grounded;
        anim.swimming = false;
    } else if (w && height >= w->AtmosphereFadeOutEnd) {
        personState = PersonState::ZeroG;
        anim.swimming = false;
        anim.floating = true;
    } else if (IsSubmerged()) {
        personState = PersonState::Submerged;
        anim.swimming = true;
        anim.falling = false;
    } else {
        personState = PersonState::Falling;
        anim.swimming = false;
    }

    // With the rocket on, the figure may turn at once instead of waiting out the 2.25 s after
    // leaving the ground.
    if (rocketOn) turnCooldown = 0;
    // Added again every step because `StepParachute` lifts all constraints; after the canopy
    // folds, this is what stops the body from turning freely.
    body.SetConstraints(body.constraints() | RigidbodyConstraints2D::FreezeRotation);

    float yaw = facingYaw, roll = 0;
    if (personState == PersonState::Grounded) {
        // Restarted on every grounded step, so the wait effectively counts from the moment the
        // feet leave the ground.
        if (!rocketOn) turnCooldown = kTurnCooldown;
        anim.swimming = anim.floating = false;
        anim.jump = jumpOn;
        if (m > 0) lastY = 0;
        if (m < 0) lastY = 180;
        yaw = lastY;
        anim.speed = m != 0 ? std::abs(m) : 1;
        anim.run = std::abs(m);
        if (m != 0) {
            // The target was set afresh from the ground's speed above, so this does not pile up:
            // on a body moving at 3, half steering right aims at 3 + 5 = 8.
            targetVelocity.x += kWalkSpeed * m;
            // The walker pushes the ground back.
            if (Rigidbody2D* g = groundBody.get()) g->AddForce({-kGroundPush * m, 0});
        }
        // Closes part of the gap each step, a fifth at a step of 0.02 s; the cap at 1 keeps a long
        // step from overshooting.
        body.SetVelocity(Vector2::Lerp(body.velocity(), targetVelocity, std::min(1.f, dt * 10)));
        if (jumpOn && jumpCooldown == 0) {
            // Scaling by the mass makes the speed gained 15 whatever the person weighs. The
            // cooldown keeps a held switch from adding a second jump while the ray still reaches
            // the ground.
            body.AddForce(Vector2{0, 1} * (body.mass() * kJumpSpeed), ForceMode2D::Impulse);
            jumpCooldown = kJumpCooldown;
            _grounded = false;
        }
    } else {
        // The figure is drawn upright at roll 0, hence the 90 degrees: steering (1, 1) gives 45 -
        // 90 = -45, a lean halfway to the right. To the left the yaw of 180 mirrors the picture,
        // so (-1, 1) also comes out as -45.
        if (turnCooldown == 0 && move.x > 0) {
            yaw = 0;
            roll = std::atan2(move.y, move.x) * kRadToDeg - 90;
        } else if (turnCooldown == 0 && move.x < 0) {
            yaw = 180;
            roll = -std::atan2(move.y, move.x) * kRadToDeg + 90;
        } else if (turnCooldown == 0 && move.y != 0) {
            yaw = 0;
            roll = std::atan2(move.y, 0.f) * kRadToDeg - 90;
        }
        if (personState == PersonState::Falling) {
            body.AddForce(Unit(move) * kAirSteer);
        } else if (personState == PersonState::Submerged) {
            anim.swimming = true;
            body.AddForce(Unit(move) * (jumpOn ? kSwimFast : kSwim));
        }
        anim.run = 0;
        anim.speed = 1;
    }

    if (deployed && m != 0) body.AddTorque(-kTurnTorque * m);
    if (rocketOn) {
        // The push follows the body's own up axis, not the roll of the picture, which is only
        // drawn.
        Vector3 up = transform().up();
        body.AddForce(Vector2{up.x, up.y} * kRocketPush);
    }
    if (Object* flame = flameObj.get(); flame && flame->activeSelf() != rocketOn)
        flame->SetActive(rocketOn);

    // Returning here leaves the facing and the picture's rotation unset, so under the canopy the
    // figure tilts along with the body.
    if (deployed) {
        StepParachute(body);
        return;
    }
    RegularPressure();
    facingYaw = yaw;
    facingRoll = roll;
    if (Object* figure = bodyTx.get())
        figure->transform.SetRotation(Quaternion::Euler(0, yaw, roll));
}

void Person::StepParachute(Rigidbody2D& body) {
    personState = PersonState::Parachuting;
    Vector2 v = body.velocity();
    Vector2 f{};
    // The pull is 90 against the motion at any speed from 8 up, and nothing below that.
    if (v.magnitude() >= kChuteSlow) {
        f = Unit(v) * -kChutePull;
        // Rights itself: a tilted canopy pulls sideways against the tilt.
        float tilt = body.rotation();
        // Brings the angle to -180..180, so a body at 350 degrees counts as tilted by -10.
        tilt = std::remainder(tilt, 360.f);
        f.x += std::clamp(-0.5f * tilt, -kChuteRight, kChuteRight);
    }
    // The pull acts 5 units above the centre along the body's up axis, so it turns the body as
    // well as slowing it.
    Vector3 at = transform().position() + transform().up() * 5.f;
    if (f.magnitude() > 0) body.AddForceAtPosition(f, {at.x, at.y});
    body.SetDrag(0);
    body.SetAngularDrag(0);
    // The body must be free to rotate, or the off-centre pull could not swing it.
    body.SetConstraints(RigidbodyConstraints2D::None);
}

void Person::Update() {
    Part::Update();
    Pose(time().deltaTime);
}

// Limbs turn about their joints: legs swing while walking, arms and legs reach out falling and
// floating, stroke swimming, and fold to a sitting pose in a seat.
void Person::Pose(float dt) {
    float legF = 0, legB = 0, armF = -8, armB = 8, head = 0, kneeF = 0, kneeB = 0;
    const float t = walkPhase_;
    // The first match wins. Without air both `floating` and `falling` are set, so floating has to
    // be tested before falling.
    if (anim.riding) {
        legF = legB = 85;
        kneeF = kneeB = ridingKnee;
        armF = anim.forward ? 75 : anim.backward ? 35 : 55;
        armB = armF - 10;
    } else if (anim.swimming) {
        walkPhase_ += dt * 6 * anim.speed;
        armF = 120 + 80 * std::sin(t);
        armB = 120 - 80 * std::sin(t);
        legF = 15 * std::sin(t * 2);
        legB = -legF;
        head = 20;
    } else if (anim.floating) {
        walkPhase_ += dt * 1.5f;
        armF = 70 + 10 * std::sin(t);
        armB = -70 - 10 * std::sin(t);
        legF = 18 + 5 * std::sin(t);
        legB = -18 - 5 * std::sin(t);
    } else if (anim.falling || anim.jump) {
        walkPhase_ += dt * 10;
        armF = 150 + 15 * std::sin(t);
        armB = -150 - 15 * std::sin(t + 1);
        legF = 35;
        legB = -12;
        kneeF = -50;
        kneeB = -25;
    } else if (anim.run > 0) {
        walkPhase_ += dt * 12 * anim.speed;
        // The legs swing 40 degrees either way at full steering and 32.5 at half.
        float swing = 25 + 15 * anim.run;
        legF = swing * std::sin(t);
        legB = -legF;
        // The knee bends as the leg swings back under the body.
        kneeF = -35 * std::max(0.f, std::sin(t + 1.2f));
        kneeB = -35 * std::max(0.f, -std::sin(t + 1.2f));
        // Each arm swings against the leg on its side, at 0.8 of its reach.
        armF = -swing * 0.8f * std::sin(t);
        armB = -armF;
    } else {
        // Starting the phase at 0 makes the next walk begin with the legs together, as sin 0 is 0.
        walkPhase_ = 0;
    }
    auto turn = [](Ref<Object>& limb, float deg) {
        if (Object* o = limb.get()) o->transform.SetLocalRotation(Quaternion::Euler(0, 0, deg));
    };
    turn(legFront, legF);
    turn(legBack, legB);
    turn(shinFront, kneeF);
    turn(shinBack, kneeB);
    turn(armFront, armF);
    turn(armBack, armB);
    turn(headTx, head);
    if (Object* c = parachuteObj.get(); c && c->activeSelf() != parachuteDeployed)
        c->SetActive(parachuteDeployed);
}

std::vector<std::pair<std::string, double>> Person::LiveState() const {
    namespace St = S::State;
    return {{St::kMounted, mounted ? 1 : 0},
            {St::kGrounded, _grounded ? 1 : 0},
            {St::kSwimming, anim.swimming ? 1 : 0},
            {St::kState, static_cast<double>(personState)},
            {St::kFacing, facingYaw},
            {St::kSeat, seat ? seat->partData->pid : -1}};
}

}  // namespace bw
