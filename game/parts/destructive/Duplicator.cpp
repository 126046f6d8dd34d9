/*
 * Runs a one-second scan while the world plays and the control is on, then copies what was found
 * to the output. The fixed steps sweep two rays over the input and gather parts in scannedParts;
 * when the time is up the switch is turned off and a flag is left for LateUpdate, which does the
 * copying. The list must survive from the last ray until then, and both copying and cancelling
 * empty it.
 */
#include "game/parts/destructive/Duplicator.h"

#include <algorithm>
#include <unordered_map>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/WorldController.h"
#include "game/logic/MountedSignals.h"
#include "game/logic/Switch.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace S = DestructiveSettings;

namespace {

// A setting that is absent counts as off.
bool On(const PartData& d, const char* name) {
    auto s = d.GetSetting(name);
    return s && s->Value > 0;
}

Vector2 Flat2(Vector3 v) { return {v.x, v.y}; }

}  // namespace

void Duplicator::OnPartStart() {
    BindMountedSwitches(*this);
    ShowLasers(false);
}

void Duplicator::RestoreFromData(std::shared_ptr<PartData> d) {
    SetPartData(std::move(d));
    BindMountedSwitches(*this);
    ResetToLastKnown();
    RestoreControls();
}

void Duplicator::ShowLasers(bool show) {
    for (Object* o :
         {laserMeshLeft.get(), laserMeshRight.get(), laserPointLeft.get(), laserPointRight.get()})
        if (o && o->activeSelf() != show) o->SetActive(show);
}

void Duplicator::OnPartFixedStep() {
    auto* w = WorldController::instance;
    // Outside play the scan is frozen, not cancelled: its time and the parts found so far are
    // kept.
    if (!w || w->playState != PlayState::Play) return;
    bool on = On(*partData, S::kControlSwitch);
    if (!on) {
        if (scanning) CancelScan();
        return;
    }
    if (!scanning) StartScanning();
    Scan();
}

void Duplicator::StartScanning() {
    scanning = true;
    time = 0;
    scannedParts.clear();
    // Level pivots are the start of the sweep, with the two beams pointing at each other.
    for (Object* pivot : {laserTxLeft.get(), laserTxRight.get()})
        if (pivot) pivot->transform.SetLocalRotation({});
    ShowLasers(true);
}

void Duplicator::CancelScan() {
    scanning = false;
    time = 0;
    scannedParts.clear();
    ShowLasers(false);
}

// Rays go out before the pivots turn, so each step uses the angle left by the previous one and the
// first ray is level. With a step of 0.02 s, for example, the lasers turn 1.8 degrees per step.
void Duplicator::Scan() {
    time += Component::time().fixedDeltaTime;
    if (time >= 1) {
        time = 1;
        // This sets the time back to 0, so the turns at the end of this method return both pivots
        // to their starting angle.
        ScanComplete();
    } else {
        if (Object* l = laserTxLeft.get())
            RayCastScan(Flat2(l->transform.position()), Flat2(l->transform.right()) * laserDistance,
                        laserMeshLeft.get(), laserPointLeft.get());
        // The minus sends this ray along the pivot's left, the way its beam mesh is built.
        if (Object* r = laserTxRight.get())
            RayCastScan(Flat2(r->transform.position()),
                        Flat2(r->transform.right()) * -laserDistance, laserMeshRight.get(),
                        laserPointRight.get());
    }
    // A quarter turn in a second: the left laser sweeps down from pointing right, the right one
    // down from pointing left.
    if (Object* l = laserTxLeft.get())
        l->transform.SetLocalRotation(Quaternion::Euler(0, 0, -90 * time));
    if (Object* r = laserTxRight.get())
        r->transform.SetLocalRotation(Quaternion::Euler(0, 0, 90 * time));
}

void Duplicator::RayCastScan(Vector2 origin, Vector2 direction, Object* laserMesh,
                             Object* laserPoint) {
    // Distance to the nearest solid hit; with no hit the beam is drawn at full length.
    float b = laserDistance;
    Vector2 end = origin + direction;
    float len = direction.magnitude();
    // A direction of zero length can't be normalized, so no ray is cast for it.
    if (len > 0)
        for (const RaycastHit2D& hit :
             Physics2D::Of(*scene()).RaycastAll(origin, direction * (1 / len), laserDistance)) {
            Collider2D* c = hit.collider;
            // Triggers and colliders without a body neither end the beam nor count as finds.
            if (!c || c->isTrigger() || !c->attachedRigidbody()) continue;
            // Shortens only the drawn beam. The loop goes on through hits further away, so a part
            // hidden behind another is scanned too.
            if (hit.distance < b) {
                b = hit.distance;
                end = hit.point;
            }
            Object* o = c->object();
            Part* p = o->GetComponentInParent<Part>();
            if (!p) p = o->GetComponentInChildren<Part>(true);
            if (!p || p == this || p->object()->destroyPending()) continue;
            // Many rays, both lasers and several colliders can hit one part; without this test it
            // would be copied once for each hit.
            if (std::find(scannedParts.begin(), scannedParts.end(), Ref<Part>(p)) ==
                scannedParts.end())
                scannedParts.push_back(p);
        }
    if (laserPoint) {
        Vector3 at = laserPoint->transform.position();
        // Keeps the dot's own depth, so it stays in front of the beam.
        laserPoint->transform.SetPosition({end.x, end.y, at.z});
    }
    if (laserMesh) laserMesh->transform.SetLocalScale({b, 1, 1});
}

void Duplicator::ScanComplete() {
    scanning = false;
    // The control must go off here, or the next fixed step would start a new scan and clear the
    // list before LateUpdate had copied it.
    if (Switch* s = duplicateSwitch.get())
        s->ForceSwitch(false);
    else if (auto sw = partData->GetSetting(S::kControlSwitch))
        sw->Value = 0;
    time = 0;
    ShowLasers(false);
    // The copies are made once this frame is over, when every part has moved for it.
    cloneAtFrameEnd_ = true;
}

void Duplicator::LateUpdate() {
    if (!cloneAtFrameEnd_) return;
    // Cleared first, so one finished scan gives one round of copies.
    cloneAtFrameEnd_ = false;
    DoCloning();
}

// Works in two passes: all copies are created first, so that every new identifier is known before
// references between the parts are rewritten in the second.
void Duplicator::DoCloning() {
    auto* w = WorldController::instance;
    Object* in = inputCenter.get();
    Object* out = outputCenter.get();
    if (!w || !in || !out) {
        scannedParts.clear();
        return;
    }
    // Where a copy stands relative to its original.
    Vector2 shift = Flat2(out->transform.position()) - Flat2(in->transform.position());
    struct Made {
        Part* original;
        Part* copy;
    };
    std::vector<Made> made;
    std::unordered_map<int, int> newIds;
    for (auto& ref : scannedParts) {
        Part* p = ref.get();
        if (!p || p->object()->destroyPending()) continue;  // gone before the frame ended
        Vector3 at = p->transform().position();
        Part* copy = w->CreatePart(p->partData->PartPrefab, {at.x + shift.x, at.y + shift.y, at.z},
                                   p->transform().rotation());
        if (!copy) continue;
        // A fresh instance of the template: its own bodies and a new identifier, none of the
        // original's joints, ropes or on-screen controls.
        copy->Init();
        made.push_back({p, copy});
        newIds[p->partData->pid] = copy->partData->pid;
    }
    for (const Made& m : made) {
        auto d = m.original->partData->Copy();
        // The duplicated data carries the original's identifier, so the copy's own is put back.
        d->pid = m.copy->partData->pid;
        d->buoyancy = m.original->partData->buoyancy;
        // Parts it refers to: the copies of those scanned with it, none outside the scan.
        for (auto& s : d->partSettings)
            if (s && s->PartSettingType == PartSettingType::Reference && s->IndexValue != -1) {
                // If parts 12 and 15 became 40 and 41, a reference to 15 turns into 41, while one
                // to an unscanned 9 becomes -1, meaning none.
                auto it = newIds.find(s->IndexValue);
                s->IndexValue = it == newIds.end() ? -1 : it->second;
            }
        // Each body where its original's is now, moved to the output, going as it goes.
        size_t n = m.original->partBodies.size();
        // The four lists run parallel to partBodies, with one entry per body at the same index.
        d->lastPositions.assign(n, nullptr);
        d->lastRotations.assign(n, 0.f);
        d->savedVelocities.assign(n, nullptr);
        d->savedAngularVelocities.assign(n, 0.f);
        for (size_t i = 0; i < n; ++i) {
            Rigidbody2D* rb = m.original->partBodies[i].get();
            Vector2 pos = rb ? rb->position() + shift : shift;
            float z = rb ? rb->object()->transform.position().z : 0;
            d->lastPositions[i] = std::make_shared<SerializableVector3>(pos.x, pos.y, z);
            d->lastRotations[i] = rb ? rb->rotation() : 0;
            Vector2 v = rb ? rb->velocity() : Vector2{};
            d->savedVelocities[i] = std::make_shared<SerializableVector2>(v.x, v.y);
            d->savedAngularVelocities[i] = rb ? rb->angularVelocity() : 0;
        }
        // Comes after the identifier, references and body states are filled in, since the copy
        // takes up its state from this data.
        m.copy->RestoreFromData(d);
        ++copies;
        lastCopy = m.copy;
        // Called for each copy in turn, so with several the last call names the last copy.
        if (On(*partData, S::kCameraShouldFollowClone) && w->followPart) w->followPart(m.copy);
    }
    // Originals go only now, because the passes above still read their data and bodies.
    if (On(*partData, S::kDestroyOriginal))
        for (auto& ref : scannedParts)
            if (Part* p = ref.get(); p && !p->object()->destroyPending()) p->DoDestroy();
    scannedParts.clear();
}

std::vector<std::pair<std::string, double>> Duplicator::LiveState() const {
    namespace St = S::State;
    // The scan value is the elapsed time, which also serves as progress from 0 to 1.
    return {{St::kScanning, scanning ? 1 : 0},
            {St::kScan, time},
            {St::kScanned, static_cast<double>(scannedParts.size())},
            {St::kCopies, copies}};
}

}  // namespace bw
