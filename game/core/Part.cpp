/*
 * Keeps a part's physics bodies and its `PartData` record in step. `Init` sizes the per-body
 * lists, brings the part into the world's play state and gives it its id, layer and name; until
 * then `SetPlayState` does nothing. `SetPlayState` then carries poses and velocities between
 * bodies and record and passes the switch on to joined parts and ropes. `ResetToLastKnown` and
 * `Rewind` write stored poses back to the bodies. The per-body lists share the index of
 * `partBodies`, so an empty body keeps its slot.
 */
#include "game/core/Part.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/PartControl.h"
#include "game/core/PartSettingNames.h"
#include "game/core/PrefabController.h"
#include "game/core/RopeLink.h"
#include "game/core/SimulationLimits.h"
#include "game/core/WorldController.h"
#include "game/history/CollisionWaker.h"

namespace bw {

namespace {

// What a part needs of the world; a part without a world behaves as in a paused default one.
struct WorldView {
    PlayState playState = PlayState::Pause;
    float airDrag = 0.05f;
    float fadeStart = 200, fadeEnd = 250;
    float waterLevel = -10;
    Vector2 offset;
    bool xray = false;
    bool recordRewindPoint = true;
};

// Copies the world's values at each call, so a method that keeps the result works with one set of
// values throughout. Without a current environment the water level stays at the default of -10.
WorldView World() {
    WorldView v;
    if (auto* w = WorldController::instance) {
        v.playState = w->playState;
        v.airDrag = w->AirDrag;
        v.fadeStart = w->AtmosphereFadeOutStart;
        v.fadeEnd = w->AtmosphereFadeOutEnd;
        v.offset = w->worldOffset;
        v.xray = w->_useXray;
        v.recordRewindPoint = w->rewindPointStale;
        if (auto* env = w->currentEnvironment()) v.waterLevel = env->waterLevel;
    }
    return v;
}

// Wraps an angle so that equal directions compare equal: 450 gives 90, and -90, whose remainder
// stays negative, gives 270.
float Angle360(float deg) {
    float a = std::fmod(deg, 360.f);
    return a < 0 ? a + 360.f : a;
}

// Only a value of exactly 1 counts as on; a missing setting is off.
bool FlagOn(const PartData& d, const char* name) {
    auto s = d.GetSetting(name);
    return s && s->Value == 1.f;
}

template <class T>
void DropDead(std::vector<Ref<T>>& v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](const Ref<T>& r) { return !r; }), v.end());
}

}  // namespace

std::string Part::ObjectName(int pid, const std::string& partName) {
    return std::to_string(pid) + "_" + partName;
}

void Part::Awake() {
    // Registers only with a world of the same scene, so a part built in another scene does not
    // enter this world's list.
    if (auto* w = WorldController::instance; w && w->scene() == scene()) w->RegisterPart(this);
}

void Part::OnDestroy() {
    if (auto* w = WorldController::instance) w->UnregisterPart(this);
}

Part::~Part() {
    if (auto* w = WorldController::instance) w->UnregisterPart(this);
}

void Part::Start() {
    // Bodies, record and colliders are ready before the kind's own start hook runs.
    Init();
    OnPartStart();
}

void Part::FixedUpdate() {
    if (RunsAtmosphereRule()) RegularPressure();
    OnPartFixedStep();
}

std::vector<Rigidbody2D*> Part::GetPartBodies() const {
    std::vector<Rigidbody2D*> out;
    out.reserve(partBodies.size());
    for (auto& b : partBodies)
        if (b) out.push_back(b.get());
    return out;
}

MeshRenderer* Part::GetMeshRenderer() {
    if (!partMeshRenderer && object())
        partMeshRenderer = object()->GetComponentInChildren<MeshRenderer>(true);
    return partMeshRenderer.get();
}

void Part::CollectWakers() {
    collisionWakers.clear();
    for (auto* w : object()->GetComponentsInChildren<CollisionWaker>(true)) {
        w->SetPart(this);
        collisionWakers.push_back(w);
    }
}

void Part::Init() {
    // Makes a second call harmless, such as the one from `Start` after an earlier explicit `Init`.
    if (_init) return;
    if (!partData) partData = std::make_shared<PartData>();
    CollectWakers();
    // Adds only the settings the record lacks, so values that came with a loaded record win over
    // the defaults.
    if (auto* pc = PrefabController::instance)
        for (auto& s : pc->universalSettings)
            if (s && s->SettingName && !partData->GetSetting(*s->SettingName))
                partData->AddSetting(*s);
    GetMeshRenderer();
    SetDensity(partData->density);

    size_t n = partBodies.size();
    // A part is always a fresh instance of its template when it initialises, so its bodies still
    // carry the template's constraints.
    constraintsList.assign(n, RigidbodyConstraints2D::None);
    // Discards whatever poses and velocities the record brought; the loop below refills them from
    // the bodies as they stand now. An empty body gets zeros so that later indexes still match.
    partData->lastPositions.assign(n, nullptr);
    partData->lastRotations.assign(n, 0.f);
    partData->savedAngularVelocities.assign(n, 0.f);
    partData->savedVelocities.assign(n, nullptr);
    for (size_t i = 0; i < n; ++i) {
        Rigidbody2D* rb = partBodies[i].get();
        partData->savedVelocities[i] = std::make_shared<SerializableVector2>(0.f, 0.f);
        if (!rb) {
            partData->lastPositions[i] = std::make_shared<SerializableVector3>(0.f, 0.f, 0.f);
            continue;
        }
        constraintsList[i] = rb->constraints();
        // A part starts at rest: a restored record's kept velocity must not carry into a new
        // part (it would drift while the world is paused).
        rb->SetVelocity({});
        rb->SetAngularVelocity(0);
        Vector2 p = rb->position();
        partData->lastPositions[i] =
            std::make_shared<SerializableVector3>(p.x, p.y, rb->object()->transform.position().z);
        partData->lastRotations[i] = Angle360(rb->rotation());
    }
    _init = true;  // SetPlayState does nothing before initialisation
    // The saved velocities were zeroed above, so even in a playing world the part inherits rest.
    // Passing `primary` as false makes the Fixed settings apply at once, also while the world is
    // paused.
    SetPlayState(World().playState, true, false);
    // A pid of -1 means the record has no id yet. This must come before the object is named below,
    // because the name contains the pid.
    if (partData->pid == -1 && WorldController::instance)
        partData->pid = WorldController::instance->GenerateUniqueID("part");

    partColliders.clear();
    for (auto* c : object()->GetComponentsInChildren<Collider2D>(true)) partColliders.push_back(c);
    ShowLines(World().xray);
    StoreMaterial();
    for (auto& c : partColliders)
        if (c) c->object()->SetLayer(16);
    // Needs `partColliders` filled, since it sets the layer on those colliders only.
    SetZPosition(partData->Z_layer);
    object()->name = ObjectName(partData->pid, partData->PartName.value_or(""));
}

// Only adds constraint bits to those the body has. Switching a setting off therefore takes effect
// when `SetPlayState` first puts back the template's constraints and then calls this again.
void Part::ApplyFixedFlags(Rigidbody2D& rb, bool fixedPos, bool fixedRot, bool fixedX,
                           bool fixedY) {
    unsigned c = rb.constraints();
    if (fixedPos) c |= RigidbodyConstraints2D::FreezePosition;
    if (fixedRot) c |= RigidbodyConstraints2D::FreezeRotation;
    if (fixedX) c |= RigidbodyConstraints2D::FreezePositionX;
    if (fixedY) c |= RigidbodyConstraints2D::FreezePositionY;
    rb.SetConstraints(c);
}

// `state` is this part's own and may differ from the world's: a part can play while the world is
// paused. `saveOrInherit` makes Play load the kept velocities and Pause store them. `primary`
// marks the part where the switch began; joined parts are called with false.
void Part::SetPlayState(PlayState state, bool saveOrInherit, bool primary) {
    if (!_init) return;
    WorldView world = World();
    // Controls follow the world's state, not `state`: a part set to play inside a paused world
    // leaves its controls paused.
    for (auto& c : controlsList)
        if (c) c->SetPlayState(world.playState);

    namespace names = PartSettingNames;
    bool fixedPos = FlagOn(*partData, names::kFixedPosition),
         fixedRot = FlagOn(*partData, names::kFixedRotation);
    bool fixedX = FlagOn(*partData, names::kFixedXAxis),
         fixedY = FlagOn(*partData, names::kFixedYAxis);
    bool worldPlaying = world.playState == PlayState::Play;
    auto& d = *partData;
    // Records read from files may have shorter arrays than the part has bodies.
    auto grow = [&](size_t n) {
        if (d.savedVelocities.size() < n) d.savedVelocities.resize(n);
        if (d.savedAngularVelocities.size() < n) d.savedAngularVelocities.resize(n, 0.f);
        if (d.lastPositions.size() < n) d.lastPositions.resize(n);
        if (d.lastRotations.size() < n) d.lastRotations.resize(n, 0.f);
        if (constraintsList.size() < n) constraintsList.resize(n, RigidbodyConstraints2D::None);
    };
    grow(partBodies.size());
    // Play started from an edited world (or a part that never had one) sets where rewind returns.
    bool newRewindPoint = state == PlayState::Play && saveOrInherit && worldPlaying &&
                          (world.recordRewindPoint || rewindPoint.size() != partBodies.size());
    // Gives each body a slot, empty ones included, because `Rewind` takes equal sizes as the sign
    // that a point was recorded.
    if (newRewindPoint) rewindPoint.assign(partBodies.size(), RewindPose{});

    for (size_t i = 0; i < partBodies.size(); ++i) {
        Rigidbody2D* rb = partBodies[i].get();
        if (!rb) continue;
        if (state == PlayState::Play) {
            // Replaces the full freeze left by Pause with the template's constraints. It has to
            // precede `ApplyFixedFlags` below, which builds on what is set here.
            rb->SetConstraints(constraintsList[i]);
            if (saveOrInherit) {
                rb->SetVelocity(d.savedVelocities[i] ? d.savedVelocities[i]->ToVector2()
                                                     : Vector2{});
                rb->SetAngularVelocity(d.savedAngularVelocities[i]);
                Vector2 p = rb->position();
                d.lastPositions[i] = std::make_shared<SerializableVector3>(
                    p.x, p.y, rb->object()->transform.position().z);
                d.lastRotations[i] = Angle360(rb->rotation());
            }
            // Taken after the kept velocities are set, so rewinding brings back the motion the run
            // started with and not only the pose.
            if (newRewindPoint)
                rewindPoint[i] = {rb->position(), rb->rotation(), rb->velocity(),
                                  rb->angularVelocity()};
            rb->SetBodyType(RigidbodyType2D::Dynamic);
            // In a paused world a playing part does not fall, and the high drag quickly stops it
            // once nothing moves it.
            if (!worldPlaying) {
                rb->SetGravityScale(0);
                rb->SetDrag(10);
                rb->SetAngularDrag(10);
            } else {
                rb->SetGravityScale(1);
                rb->SetDrag(world.airDrag);
                rb->SetAngularDrag(world.airDrag);
            }
            // Only the first body carries the Fixed settings. While the world is paused the
            // primary part is exempt from them, but the parts joined to it still obey theirs.
            if (i == 0 && (!primary || worldPlaying))
                ApplyFixedFlags(*rb, fixedPos, fixedRot, fixedX, fixedY);
        } else if (state == PlayState::Pause) {
            // A body outside the simulation keeps its record, constraints and type untouched.
            if (!rb->simulated()) continue;
            // Must run before the freeze below, while the body still has the motion that the next
            // Play is to resume.
            if (saveOrInherit) {
                d.savedVelocities[i] = SerializableVector2::From(rb->velocity());
                d.savedAngularVelocities[i] = rb->angularVelocity();
                Vector2 p = rb->position();
                d.lastPositions[i] = std::make_shared<SerializableVector3>(
                    p.x, p.y, rb->object()->transform.position().z);
                d.lastRotations[i] = Angle360(rb->rotation());
            }
            rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
            rb->SetBodyType(RigidbodyType2D::Kinematic);
            rb->SetGravityScale(1);
            rb->SetDrag(10);
            rb->SetAngularDrag(10);
        }
    }
    // Set before the switch spreads, because it is what ends the recursion. If A is joined to B, A
    // switches B, and B then finds A already in the new state and does not call it back; rings of
    // parts end the same way. The spread also stops at a part that already has the state.
    playState = state;

    JointLinks* links =
        WorldController::instance ? WorldController::instance->jointLinks.get() : nullptr;
    if (links) {
        // Copy: a joined part's switch may not change this list, but a listener could.
        auto pairs = connectedJoints;
        for (auto& pair : pairs) {
            if (!pair) continue;
            // A pair whose joint is gone (broken, or not rebuilt yet) joins nothing: the other
            // pairs, the ropes and the kind's hook still follow the new state.
            if (!links->HasLiveJoint(*pair)) continue;
            links->ShowHandles(*pair, !worldPlaying);
            for (Part* other : {links->FirstPart(*pair), links->SecondPart(*pair)})
                if (other && other != this && other->playState != state)
                    other->SetPlayState(state, saveOrInherit, false);
        }
    }
    DropDead(ropes);
    for (auto& r : ropes)
        if (r) r->SetPlayState(state, saveOrInherit);
    // Runs last, so the kind's hook finds bodies, joined parts and ropes already switched.
    PlaystateHasBeenSet(state);
}

// Stores poses only; the saved velocities stay as the last Pause or Rewind left them.
void Part::SaveState() {
    auto& d = *partData;
    // Grows short lists but does not shrink longer ones.
    d.lastPositions.resize(std::max(d.lastPositions.size(), partBodies.size()));
    d.lastRotations.resize(std::max(d.lastRotations.size(), partBodies.size()), 0.f);
    for (size_t i = 0; i < partBodies.size(); ++i) {
        Rigidbody2D* rb = partBodies[i].get();
        if (!rb) continue;
        Vector2 p = rb->position();
        d.lastPositions[i] =
            std::make_shared<SerializableVector3>(p.x, p.y, rb->object()->transform.position().z);
        d.lastRotations[i] = Angle360(rb->rotation());
    }
}

void Part::ResetToLastKnown() {
    auto& d = *partData;
    // Entries the record lacks are skipped one by one, so a short or partly empty record moves
    // only what it describes.
    for (size_t i = 0; i < partBodies.size(); ++i) {
        Rigidbody2D* rb = partBodies[i].get();
        if (!rb) continue;
        // Moving a body re-files it in the broad phase: skip bodies already in place (an undo
        // step leaves most parts where they are).
        if (i < d.lastPositions.size() && d.lastPositions[i]) {
            const auto& p = *d.lastPositions[i];
            if (rb->position() != Vector2{p.x, p.y}) rb->SetPosition({p.x, p.y});
        }
        // Compares wrapped angles, since the record keeps 0 to 360 while a body's angle may run
        // on: a body at 370 matches a saved 10 and is left alone.
        if (i < d.lastRotations.size() && Angle360(rb->rotation()) != Angle360(d.lastRotations[i]))
            rb->SetRotation(d.lastRotations[i]);
        if (i < d.savedVelocities.size() && d.savedVelocities[i])
            rb->SetVelocity(d.savedVelocities[i]->ToVector2());
    }
}

void Part::Rewind() {
    // Sizes differ when the part has not yet played in a running world, or when its bodies changed
    // since. The record's last pose is then the best point to return to.
    if (rewindPoint.size() != partBodies.size()) {
        ResetToLastKnown();
        return;
    }
    auto& d = *partData;
    for (size_t i = 0; i < partBodies.size(); ++i) {
        Rigidbody2D* rb = partBodies[i].get();
        if (!rb) continue;
        const RewindPose& r = rewindPoint[i];
        if (rb->position() != r.position) rb->SetPosition(r.position);
        if (Angle360(rb->rotation()) != Angle360(r.rotation)) rb->SetRotation(r.rotation);
        rb->SetVelocity(r.velocity);
        rb->SetAngularVelocity(r.angularVelocity);
        // The next play with kept velocities starts the machine as it started here.
        if (i < d.savedVelocities.size())
            d.savedVelocities[i] = SerializableVector2::From(r.velocity);
        if (i < d.savedAngularVelocities.size()) d.savedAngularVelocities[i] = r.angularVelocity;
        if (i < d.lastPositions.size())
            d.lastPositions[i] = std::make_shared<SerializableVector3>(
                r.position.x, r.position.y, rb->object()->transform.position().z);
        // The rewind point holds the body's raw angle, but the record takes it wrapped: 450 is
        // stored as 90.
        if (i < d.lastRotations.size()) d.lastRotations[i] = Angle360(r.rotation);
    }
}

// The order matters: the limits are applied before the scale is read, the scale is set before the
// bodies are moved, and the controls come last because `SetPartData` has destroyed the old ones.
// Clamping changes the given record itself, which the caller may share.
void Part::RestoreFromData(std::shared_ptr<PartData> d) {
    SetPartData(std::move(d));
    // Every way a size reaches the bodies passes here: loads, undo, sliders, script writes.
    SimulationLimits::ClampSettings(*partData);
    if (auto s = partData->GetSetting(PartSettingNames::kSetScale))
        transform().SetLocalScale({s->Value, s->Value, 1});
    ResetToLastKnown();
    RestoreControls();
}

// The old controls go first, as they point at settings of the record being replaced. The part
// shares `d` with the caller and does not copy it; null gives a fresh default record.
void Part::SetPartData(std::shared_ptr<PartData> d) {
    for (auto& c : controlsList)
        if (c) scene()->Destroy(c->object());
    controlsList.clear();
    partData = d ? std::move(d) : std::make_shared<PartData>();
    if (partData->partColorOverride && partData->partColorOverride->Magnitude() > 0)
        Paint(partData->partColorOverride->ToColor());
}

void Part::RestoreControls() {
    auto* pc = PrefabController::instance;
    for (auto& s : partData->partSettings) {
        if (!s || !s->CustomControlVisible) continue;
        std::optional<PartControlKind> kind;
        switch (s->PartSettingType) {
            case PartSettingType::Float:
                kind = PartControlKind::Slider;
                break;
            case PartSettingType::Switch:
                // A switch is a toggle at 1 and a button at 0; with another `IntValue` it gets no
                // control.
                if (s->IntValue == 1)
                    kind = PartControlKind::Toggle;
                else if (s->IntValue == 0)
                    kind = PartControlKind::Button;
                break;
            case PartSettingType::Axis2D:
                kind = PartControlKind::Joystick;
                break;
            default:
                break;
        }
        // The controls arrive with their own subsystem; until then nothing is made here.
        if (!kind || !pc || !pc->createControl) continue;
        // The control's own set-up usually lists it already.
        if (PartControl* c = pc->createControl(*this, s, *kind); c && !GetCustomControl(s.get()))
            controlsList.push_back(c);
    }
}

// Matches the setting's address, so a setting from a copied record finds no control even when its
// values are equal.
PartControl* Part::GetCustomControl(const PartSetting* setting) const {
    for (auto& c : controlsList)
        if (c && c->setting.get() == setting) return c.get();
    return nullptr;
}

void Part::SetDensity(float d) {
    partData->density = d;
    // One cached list per body, so repeated calls search the object tree again only after it has
    // changed.
    densityColliders_.resize(partBodies.size());
    // A body's own colliders and those of parts below it, not those of other pieces.
    auto ownOrPart = [](const Collider2D& c, const Object& body) {
        return c.object() == &body || c.object()->tag == "Part";
    };
    for (size_t i = 0; i < partBodies.size(); ++i) {
        Rigidbody2D* rb = partBodies[i].get();
        if (!rb || !rb->simulated()) continue;
        // With automatic mass on, the body's mass follows from the densities set next and the area
        // of its colliders.
        rb->SetUseAutoMass(true);
        for (Collider2D* c : densityColliders_[i].Of(rb->object(), ownOrPart)) c->SetDensity(d);
    }
}

// The reference points into the cache, which a later call refills once the tree has changed. Don't
// hold on to it while adding or removing objects.
const std::vector<Collider2D*>& Part::Colliders() { return colliders_.Of(object(), nullptr); }

// Returns the cached list while the root and its tree version are the same. `keep` is not part of
// that check, so one cache must be used with the same filter throughout.
const std::vector<Collider2D*>& Part::FoundColliders::Of(const Object* from,
                                                         bool (*keep)(const Collider2D&,
                                                                      const Object&)) {
    if (root == from && version == from->treeVersion()) return list;
    root = from;
    version = from->treeVersion();
    list.clear();
    for (Collider2D* c : from->GetComponentsInChildren<Collider2D>(true))
        if (!keep || keep(*c, *from)) list.push_back(c);
    return list;
}

void Part::RegularPressure() {
    if (gravityOverride) return;
    WorldView w = World();
    // In a paused world a part that is playing keeps the zero gravity and high drag from
    // `SetPlayState`; going on would make it fall.
    if (w.playState == PlayState::Pause) return;
    float h = transform().position().y + w.offset.y;
    float drag = w.airDrag, gravity = 1;
    // Between the two heights drag and gravity fade in a straight line. With the defaults of 200,
    // 250 and 0.05, a height of 225 gives f = 0.5, so gravity 0.5 and drag 0.025. Testing the
    // upper height first also keeps the division below away from zero when both heights are equal.
    if (h >= w.fadeEnd) {
        drag = 0;
        gravity = 0;
    } else if (h > w.fadeStart) {
        float f = 1 - (h - w.fadeStart) / (w.fadeEnd - w.fadeStart);
        drag = f * w.airDrag;
        gravity = f;
    }
    for (auto& b : partBodies) {
        if (!b) continue;
        b->SetDrag(drag);
        b->SetAngularDrag(drag);
        b->SetGravityScale(gravity);
    }
}

// Judged by the part's own position, not body by body, so the whole part is in or out at once.
// Exactly at the water level counts as in.
bool Part::IsSubmerged() const {
    WorldView w = World();
    return w.waterLevel >= transform().position().y + w.offset.y;
}

void Part::BuoyancyOverride() {
    // A part that leaves the water gets the air's drag and gravity back here, unless
    // `gravityOverride` is set.
    if (!IsSubmerged()) {
        RegularPressure();
        return;
    }
    WorldView w = World();
    float h = transform().position().y;
    for (auto& b : partBodies) {
        Rigidbody2D* rb = b.get();
        if (!rb) continue;
        rb->SetDrag(6);
        rb->SetAngularDrag(6);
        rb->SetGravityScale(1);
        // The mass factor gives light and heavy bodies the same lift relative to their weight.
        // Pushing at the centre of mass adds no turn.
        rb->AddForceAtPosition({0, (w.waterLevel - h) * rb->mass() * partData->buoyancy * 10},
                               rb->worldCenterOfMass());
    }
}

// One layer step moves the part by 0.5 in depth and by one physics layer: z = 2 gives depth 1 and
// layer 18. The value is not limited here; `MoveZ` does that.
void Part::SetZPosition(int z) {
    partData->Z_layer = z;
    for (auto& c : partColliders)
        if (c) c->object()->SetLayer(z + 16);
    Vector3 p = transform().position();
    transform().SetPosition({p.x, p.y, static_cast<float>(z) * 0.5f});
}

// Steps beyond the range stop at its end: from 1, a move of 3 gives 2, which keeps the physics
// layers between 14 and 18.
void Part::MoveZ(int m) { SetZPosition(std::clamp(partData->Z_layer + m, -2, 2)); }

int Part::GetPhysicsLayer() const { return partData->Z_layer + 16; }

void Part::StoreMaterial() {
    MeshRenderer* r = GetMeshRenderer();
    if (!r) return;
    storedMaterial = r->sharedMaterial;
    auto m = r->material();
    // `Paint` returns to this colour and texture when it is given the clear colour.
    storedColor = m->color;
    storedTexture = m->mainTexture;
}

// The clear colour removes the paint. Another colour also takes the texture off, so that it shows
// plain. The record takes the colour even when there is no renderer.
void Part::Paint(Color c) {
    if (MeshRenderer* r = GetMeshRenderer()) {
        auto m = r->material();
        if (c == Color::clear()) {
            m->mainTexture = storedTexture;
            m->color = storedColor;
        } else {
            m->mainTexture = nullptr;
            m->color = c;
        }
    }
    partData->partColorOverride = SerializableColor::From(c);
}

void Part::ShowLines(bool show) {
    for (auto& w : collisionWakers)
        if (w) w->ShowLines(show);
}

void Part::SetSelected(bool s) {
    for (auto& w : collisionWakers)
        if (w) w->SetSelected(s);
}

void Part::SetHolding(bool set, bool primary) {
    for (auto& w : collisionWakers)
        if (w) w->SetHolding(set, primary);
}

// Searches the object tree again instead of adding the argument, so a new waker must already be
// attached below this part. This also avoids listing one twice.
void Part::AddCollisionWaker(CollisionWaker* /*newCw*/) { CollectWakers(); }

void Part::AddJointPartPair(std::shared_ptr<JointPartPair> jpp) {
    if (!jpp) return;
    if (std::find(connectedJoints.begin(), connectedJoints.end(), jpp) == connectedJoints.end())
        connectedJoints.push_back(std::move(jpp));
}

void Part::RemoveJointPair(const std::shared_ptr<JointPartPair>& jpp) {
    connectedJoints.erase(std::remove(connectedJoints.begin(), connectedJoints.end(), jpp),
                          connectedJoints.end());
}

void Part::KillJoints() {
    auto* world = WorldController::instance;
    JointLinks* links = world ? world->jointLinks.get() : nullptr;
    // A copy, because the calls below leave this class and may change `connectedJoints` during the
    // loop. Without a world or links the pairs are simply dropped from this part.
    auto pairs = connectedJoints;
    for (auto& pair : pairs) {
        if (!pair || !links || !world) continue;
        if (auto joint = links->JointOf(*pair)) world->RemoveUsedID(joint->joint_id);
        world->RemoveUsedID(pair->joint_pair_id);
        Part* first = links->FirstPart(*pair);
        // The pair may name this part at either end, so the partner is whichever end is not this
        // one. It must let go of the pair too, or it would keep a link to a part that is gone.
        Part* other = first == this ? links->SecondPart(*pair) : first;
        if (other && other != this) other->RemoveJointPair(pair);
        links->DestroyHinge(*pair);
        links->PartGone(*pair, *this);
    }
    connectedJoints.clear();

    DropDead(ropes);
    // Copied so that the loop still holds if a rope changes the list while it is removed.
    auto rs = ropes;
    for (auto& r : rs)
        if (r) r->Remove();
    ropes.clear();
}

// The way to take a part out of the world: `OnDestroy` alone only unregisters it and would leave
// ids, controls, joints and ropes behind. `forgetPart` runs first, while the part is still whole,
// and the object goes last because the steps before still use it.
void Part::DoDestroy() {
    auto* world = WorldController::instance;
    if (world && world->forgetPart) world->forgetPart(*this);
    if (world) world->RemoveUsedID(partData->pid);
    for (auto& c : controlsList)
        if (c) scene()->Destroy(c->object());
    controlsList.clear();
    KillJoints();
    scene()->Destroy(object());
}

// Goes one joint far, not along the chain: with A joined to B and B to C, A gets its own bodies
// and those of B. A body reached by several pairs is listed once, and this part's bodies come
// first.
std::vector<Rigidbody2D*> Part::GetJointFamily() {
    std::vector<Rigidbody2D*> out;
    auto add = [&](const Part* p) {
        if (!p) return;
        for (auto& b : p->partBodies)
            if (b && std::find(out.begin(), out.end(), b.get()) == out.end())
                out.push_back(b.get());
    };
    add(this);
    JointLinks* links =
        WorldController::instance ? WorldController::instance->jointLinks.get() : nullptr;
    if (!links) return out;
    for (auto& pair : connectedJoints) {
        if (!pair) continue;
        Part* first = links->FirstPart(*pair);
        if (!first) continue;
        add(first);
        add(links->SecondPart(*pair));
    }
    return out;
}

// Returns 0 for a body that is not of this part, the same as for the first body, so the result
// cannot serve as a membership test.
int Part::GetBodyId(const Rigidbody2D* body) const {
    for (size_t i = 0; i < partBodies.size(); ++i)
        if (partBodies[i].get() == body) return static_cast<int>(i);
    return 0;
}

// An id out of range falls back to the first body. The result can still be null, when the part has
// no bodies or the slot is empty.
Rigidbody2D* Part::GetBodyById(int id) const {
    if (partBodies.empty()) return nullptr;
    if (id < 0 || id >= static_cast<int>(partBodies.size())) return partBodies[0].get();
    return partBodies[static_cast<size_t>(id)].get();
}

void Part::ReShapeSnapes() {
    Vector3 s = transform().localScale();
    // Cancels the part's scale so that snaps below it keep a size of 0.2: at scale 2 a snap gets
    // 0.1, and 2 × 0.1 is 0.2 again. A zero scale would divide by zero, so it uses 0.2 directly.
    auto inv = [](float v) { return v != 0 ? 0.2f / v : 0.2f; };
    for (auto& snap : ourSnaps)
        if (snap) snap->transform.SetLocalScale({inv(s.x), inv(s.y), inv(s.z)});
}

}  // namespace bw
