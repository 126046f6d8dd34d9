/*
 * Keeps the one live world: it registers parts, switches play state and environment, hands out
 * identifiers, builds parts from templates and clears everything. Awake claims the static instance
 * and makes sure an environment exists before Start sets up layers and gravity. Parts enter and
 * leave through RegisterPart and UnregisterPart, while work on all of them walks the snapshot from
 * Parts(). Subsystems are reached through optional hooks, so an unset one is skipped.
 */
#include "game/core/WorldController.h"

#include <algorithm>

#include "engine/physics2d/Physics2D.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/RopeLink.h"
#include "game/library/PartTemplate.h"
#include "game/library/PartsLibrary.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/CanvasController.h"
#include "game/terrain/TerrainChunk.h"

namespace bw {

WorldController* WorldController::instance = nullptr;

// A second world destroys its own object and returns before touching the static, so the first
// keeps its role. Start and RegisterPart repeat the instance test, which keeps the duplicate inert
// meanwhile.
void WorldController::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
    if (environmentDatas.empty()) environmentDatas.push_back(DefaultEnvironment());
    for (Part* p : Parts()) RegisterPart(p);
}

// The slot number is kept in the part itself, so removal needs no search. The largest size_t means
// unregistered, and a part that already has a slot is not added twice.
void WorldController::RegisterPart(Part* p) {
    if (instance != this) return;
    if (p->registryIndex != static_cast<size_t>(-1)) return;
    p->registryIndex = parts_.size();
    parts_.push_back(p);
}

void WorldController::UnregisterPart(Part* p) {
    size_t i = p->registryIndex;
    if (i >= parts_.size() || parts_[i] != p) return;
    parts_[i] = nullptr;
    p->registryIndex = static_cast<size_t>(-1);
    // Close the holes once they make up half the list: removal stays cheap on average.
    if (++partHoles_ * 2 < parts_.size()) return;
    // For instance, of 5 slots the first two holes stay (2 and 4 are below 5); the third gives 6,
    // and the two survivors move to slots 0 and 1 in their old order.
    size_t n = 0;
    for (Part* q : parts_)
        if (q) {
            q->registryIndex = n;
            parts_[n++] = q;
        }
    parts_.resize(n);
    partHoles_ = 0;
}

// The result is a copy, so a caller may destroy parts while walking it even if UnregisterPart then
// compacts parts_. Parts already marked for destruction are left out though they still hold a
// slot.
std::vector<Part*> WorldController::Parts() const {
    std::vector<Part*> out;
    out.reserve(parts_.size());
    for (Part* p : parts_)
        if (p && !p->object()->destroyPending()) out.push_back(p);
    return out;
}

void WorldController::Start() {
    if (instance != this) return;
    SetupCollisionLayers();
    SetEnvironment(EnvironmentId);
}

void WorldController::OnDestroy() {
    if (instance == this) instance = nullptr;
    for (Part* p : parts_)
        if (p) p->registryIndex = static_cast<size_t>(-1);
    parts_.clear();
}

WorldController::~WorldController() {
    if (instance == this) instance = nullptr;
}

EnvironmentData WorldController::DefaultEnvironment() {
    EnvironmentData e;
    e.environmentName = "Earth";
    e.Gravity = 9.86f;
    e.AtmospherePressure = 14.7f;
    e.AtmosphereFadeoutStart = 200;
    e.AtmosphereFadeoutEnd = 250;
    e.waterLevel = -10;
    return e;
}

void WorldController::SetupCollisionLayers() {
    auto& physics = Physics2D::Of(*scene());
    for (int other : {8, 4, 10, 12}) physics.IgnoreLayerCollision(0, other);
    physics.IgnoreLayerCollision(8, 8);
    physics.IgnoreLayerCollision(12, 12);
    // Layers 14 to 18 ignore one another, so 14 and 15 pass through each other, but this loop
    // leaves two bodies that are both on 14 free to collide.
    for (int a = 14; a <= 18; ++a) {
        physics.IgnoreLayerCollision(a, 12);
        for (int b = 14; b <= 18; ++b)
            if (a != b) physics.IgnoreLayerCollision(a, b);
    }
}

void WorldController::SetPlayState(PlayState state, bool saveOrInherit) {
    if (auto* canvas = CanvasController::instance) canvas->SetPlayState(state);
    playState = state;
    if (jointsBreakOption && setJointsBreakable && jointsBreakOption())
        setJointsBreakable(state == PlayState::Play);
    for (Part* p : Parts()) p->SetPlayState(state, saveOrInherit, false);
}

void WorldController::SetGrabMode(int g) {
    // The range test comes before the cast, so no number outside 0 to 2 is stored. Through the
    // float overload 2.9 becomes 2 and passes, and -0.5 becomes 0.
    if (g >= 0 && g <= 2) GrabMode = static_cast<bw::GrabMode>(g);
}

void WorldController::SetCollideMode(int c) {
    if (c >= 0 && c <= 2) collideMode = static_cast<CollideMode>(c);
}

int WorldController::GenerateUniqueID(const std::string& type) {
    std::string kind;
    if (type == "part")
        kind = "1";
    else if (type == "joint")
        kind = "2";
    else if (type == "joint pair")
        kind = "3";
    else if (type == "rope")
        kind = "4";
    else if (type == "AndOr")
        kind = "5";
    // The largest result, 588888888, fits an int. An unknown type has no kind digit, so leading
    // zeros vanish in stoi: 00000012 becomes 12. The insert both tests and reserves the number; a
    // repeat draws again.
    for (;;) {
        std::string text = kind;
        for (int i = 0; i < 8; ++i) text += static_cast<char>('0' + Random::Range(0, 9));
        int id = std::stoi(text);
        if (usedIds.insert(id).second) return id;
    }
}

Part* WorldController::GetPartById(int id) const {
    for (Part* p : Parts())
        if (p->partData && p->partData->pid == id) return p;
    return nullptr;
}

std::shared_ptr<JointData> WorldController::GetJointById(int id) const {
    for (auto& j : jointsDataList)
        if (j && j->joint_id == id) return j;
    return nullptr;
}

const PartTemplate* WorldController::GetPartTypeById(int id) const {
    return PartsLibrary::instance ? PartsLibrary::instance->GetPrefab(id) : nullptr;
}

Part* WorldController::CreatePart(int index, Vector3 position, Quaternion rotation) {
    const PartTemplate* t = GetPartTypeById(index);
    if (!t || !t->buildable || !t->tmpl.build) {
        Log::Line("No part template number " + std::to_string(index) + "; part skipped");
        return nullptr;
    }
    Object* o = scene()->Instantiate(t->tmpl, position, rotation);
    Part* p = o->GetComponent<Part>();
    if (!p) {
        Log::Line("Template " + std::to_string(index) + " made no part; skipped");
        // The object is already in the scene, so it has to be removed; p is null here and is what
        // the caller gets.
        scene()->Destroy(o);
    }
    return p;
}

const EnvironmentData* WorldController::currentEnvironment() const {
    if (EnvironmentId < 0 || EnvironmentId >= static_cast<int>(environmentDatas.size()))
        return nullptr;
    return &environmentDatas[static_cast<size_t>(EnvironmentId)];
}

void WorldController::SetEnvironment(int id) {
    // A project may name an environment this build lacks: fall back to the default one rather
    // than leave the world without any.
    if (id < 0 || id >= static_cast<int>(environmentDatas.size())) {
        Log::Line("No environment number " + std::to_string(id) +
                  "; using the default environment");
        id = 0;
    }
    // Stored before the lookup and the hooks, so both work with the new number. With an empty list
    // it stays 0, and drag, bounds and gravity keep their values.
    EnvironmentId = id;
    const EnvironmentData* env = currentEnvironment();
    if (!env) return;
    // Drag scales with pressure: 14.7 gives 0.05, and half that pressure gives 0.025.
    AirDrag = env->AtmospherePressure / 14.7f * 0.05f;
    AtmosphereFadeOutStart = env->AtmosphereFadeoutStart;
    AtmosphereFadeOutEnd = env->AtmosphereFadeoutEnd;
    if (environmentChanged) environmentChanged(*env);
    for (TerrainChunk* chunk : scene()->FindAll<TerrainChunk>()) chunk->Regenerate();
    Physics2D::Of(*scene()).SetGravity({0, -env->Gravity});
    if (environmentApplied) environmentApplied(*env);
}

void WorldController::SetUseXray(bool xray) {
    _useXray = xray;
    if (xrayBackground) xrayBackground->SetActive(xray);
    for (Part* p : Parts()) p->ShowLines(xray);
}

void WorldController::ClearRequest() {
    if (!AlertConfirm::instance) {
        Log::Line("No alert to ask \"Clear all items?\"; nothing cleared");
        return;
    }
    AlertConfirm::instance->Setup(AlertType::Choose, "Clear all items?",
                                  [this] { ClearConfirmed(); });
}

void WorldController::ClearConfirmed() {
    rewindPointStale = true;
    // Ropes go while ropesDataList is still filled, since this loop destroys only links whose
    // record is in it; clearing the list first would make it match nothing.
    for (RopeLink* r : scene()->FindAll<RopeLink>())
        if (r->data &&
            std::find(ropesDataList.begin(), ropesDataList.end(), r->data) != ropesDataList.end())
            scene()->Destroy(r->object());
    ropesDataList.clear();
    for (Part* p : Parts()) p->DoDestroy();
    // Gates would otherwise outlive the machine they belonged to and travel into the next project.
    if (clearLogic) clearLogic();
    if (auto* canvas = CanvasController::instance) canvas->ShowItems();
    jointLinks->DestroyAll(*scene());
}

void WorldController::OnLowMemory() {
    Log::Line("Low Memory Warning");
    if (unloadUnusedAssets) unloadUnusedAssets();
}

}  // namespace bw
