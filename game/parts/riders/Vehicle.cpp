/*
 * Runs the seating that the seat and vehicle kinds share. A person entering the area becomes
 * nearbyPerson and is offered "Sit Down"; SitDown places that person and fastens it with a joint,
 * and GetUp undoes this through Release. Both write the rider's id to "Person ID", and
 * ReseatFromRecord goes the other way, from the record to a seated person. OnPartFixedStep retries
 * a rider that was not found, notices a broken hold, and then runs the kind's VehicleStep.
 */
#include "game/parts/riders/Vehicle.h"

#include <cmath>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/FixedJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/WorldController.h"
#include "game/logic/MountedSignals.h"
#include "game/parts/riders/Person.h"
#include "game/parts/riders/RiderButton.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace S = RiderSettings;

namespace {

Rigidbody2D* MainBody(const Part& p) {
    return p.partBodies.empty() ? nullptr : p.partBodies[0].get();
}

// Where a seat transform puts its rider: its world position and angle about the view axis.
void SeatPose(Object& seat, Vector2& at, float& angle) {
    Vector3 p = seat.transform.position();
    at = {p.x, p.y};
    angle = seat.transform.eulerAngles().z;
}

}  // namespace

float Vehicle::Mass() const {
    Rigidbody2D* b = MainBody(*this);
    return b ? b->mass() : 0;
}

bool Vehicle::On(const char* name) const {
    auto s = partData->GetSetting(name);
    return s && s->Value == 1;
}

float Vehicle::Number(const char* name, float fallback) const {
    auto s = partData->GetSetting(name);
    if (!s) return fallback;
    return std::isfinite(s->Value) ? s->Value : 0;
}

Person* Vehicle::Rider() const { return Occupied() ? rider_.get() : nullptr; }

// The person must also name this seat in return, so a rider that has left on its own side counts
// as gone even before this seat releases it.
bool Vehicle::Occupied() const {
    Person* p = rider_.get();
    return p && mountJount && p->seat.get() == this;
}

void Vehicle::SetPersonId(int id) {
    if (!savesRider) return;
    if (auto s = partData->GetSetting(S::kPersonID)) s->IntValue = id;
}

void Vehicle::SitDown() {
    Person* p = nearbyPerson.get();
    if (!p || Occupied()) return;
    // One seat at a time: a person held elsewhere stays there.
    if (p->Seated() && p->seat.get() != this) return;
    Rigidbody2D* own = MainBody(*this);
    Rigidbody2D* body = MainBody(*p);
    Object* seatTx = playerPositionTx.get();
    if (!own || !body) return;
    p->mounted = true;
    p->ridingKnee = riderKnee;
    if (ridingPose) p->SetRiding(true);
    if (seatTx) {
        Vector2 at;
        float angle = 0;
        SeatPose(*seatTx, at, angle);
        // The body is moved before the joint exists, so the joint does not have to drag the rider
        // over from where it stood.
        body->SetPosition(at);
        body->SetRotation(angle);
    }
    if (freesRotation) body->SetConstraints(RigidbodyConstraints2D::None);
    auto* joint = object()->AddComponent<FixedJoint2D>();
    // With automatic anchors off, the vehicle's origin is pinned to connectedAnchorOffset on the
    // rider. For an upright pair the default (0.25, -2.5) puts the rider's origin at (-0.25, 2.5)
    // from the vehicle's.
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetAnchor({0, 0});
    joint->SetConnectedAnchor(connectedAnchorOffset);
    joint->SetConnectedBody(body);
    mountJount = joint;
    rider_ = p;
    holding_ = true;
    p->seat = this;
    p->seatJoint = joint;
    // Sitting settles the seat: a rider still awaited from the record is dropped, and the record
    // takes the new id.
    pendingRider_ = 0;
    SetPersonId(p->partData->pid);
    SetDismountButton();
}

void Vehicle::GetUp() {
    // Read before Release, which clears rider_; the person is still needed for the move to the
    // exit.
    Person* p = rider_.get();
    if (!p && !mountJount) return;
    Release();
    SetPersonId(-1);
    if (!p || !movesOnGetUp) return;
    if (Object* exit = exitTx.get(); Rigidbody2D* body = MainBody(*p)) {
        if (exit) {
            Vector3 at = exit->transform.position();
            body->SetPosition({at.x, at.y});
        }
        // Back on its feet, whatever the vehicle's tilt.
        body->SetRotation(0);
        body->SetAngularVelocity(0);
    }
}

// Leaves "Person ID" alone, because a restore has already put the wanted id there; GetUp and the
// fixed step write -1 themselves.
void Vehicle::Release() {
    Person* p = rider_.get();
    if (p && p->seat.get() == this) p->LeaveSeat();
    if (FixedJoint2D* j = mountJount.get()) scene()->Destroy(j);
    mountJount = nullptr;
    rider_ = nullptr;
    holding_ = false;
    RiderButton::Withdraw(this);
}

void Vehicle::SetDismountButton() {
    // Requests made while a task is waiting share that one task.
    if (dismountPending_) return;
    dismountPending_ = true;
    StartTask(DismountButton());
}

Task Vehicle::DismountButton() {
    co_await EndOfFrame();
    dismountPending_ = false;
    // The rider may have left during the wait.
    if (!Occupied()) co_return;
    Ref<Vehicle> self = this;
    RiderButton::Offer(this, S::kGetUp, [self] {
        if (self) self->GetUp();
    });
}

Person* Vehicle::PersonOf(Collider2D& other) const {
    if (other.isTrigger()) return nullptr;
    Rigidbody2D* body = other.attachedRigidbody();
    if (!body) return nullptr;
    // The Person may be on a parent of the body's object, so the search goes upward.
    return body->object()->GetComponentInParent<Person>();
}

void Vehicle::OnTriggerEnter2D(Collider2D& other) {
    if (Occupied()) return;
    if (other.isTrigger() || !other.attachedRigidbody()) return;
    Person* p = PersonOf(other);
    nearbyPerson = p;
    // A person already held by another seat is not offered this one.
    if (!p || p->Seated()) return;
    Ref<Vehicle> self = this;
    RiderButton::Offer(this, S::kSitDown, [self] {
        if (self) self->SitDown();
    });
}

void Vehicle::OnTriggerExit2D(Collider2D& other) {
    if (Occupied()) return;
    if (other.isTrigger() || !other.attachedRigidbody()) return;
    if (PersonOf(other) == nearbyPerson.get()) RiderButton::Withdraw(this);
}

void Vehicle::OnPartStart() {
    BindMountedSwitches(*this);
    ApplyRecord();
    ReseatFromRecord();
    RestoreControls();
}

void Vehicle::RestoreFromData(std::shared_ptr<PartData> d) {
    // The new record goes in first, since later steps such as the reseating read partData.
    SetPartData(std::move(d));
    ResetToLastKnown();
    BindMountedSwitches(*this);
    ApplyRecord();
    ReseatFromRecord();
    RestoreControls();
}

void Vehicle::ReseatFromRecord() {
    if (!savesRider) return;
    auto s = partData->GetSetting(S::kPersonID);
    int id = s ? s->IntValue : 0;
    pendingRider_ = 0;
    if (id <= 0) {
        if (Occupied()) Release();
        return;
    }
    // The right rider is already seated, so its joint is kept rather than rebuilt.
    if (Occupied() && rider_->partData->pid == id) return;
    if (Occupied()) Release();
    auto* w = WorldController::instance;
    Part* part = w ? w->GetPartById(id) : nullptr;
    if (!part) {
        // The rider may come later in the same project: look again at the next step.
        pendingRider_ = id;
        return;
    }
    Person* p = part->object()->GetComponent<Person>();
    if (!p) return;
    if (p->Seated() && p->seat.get() != this) {
        // Two seats naming one rider: the first keeps it, this one is empty.
        SetPersonId(-1);
        return;
    }
    nearbyPerson = p;
    SitDown();
}

void Vehicle::OnPartFixedStep() {
    if (pendingRider_ > 0) {
        int id = pendingRider_;
        // Cleared here and again after the retry, because ReseatFromRecord sets it anew when the
        // id is still unknown. One reading of the record thus gets one retry, and only if the
        // record still names the same id.
        pendingRider_ = 0;
        auto s = partData->GetSetting(S::kPersonID);
        if (s && s->IntValue == id && !Occupied()) {
            ReseatFromRecord();
            pendingRider_ = 0;  // named nobody after all: seats nobody
        }
    }
    // A rider erased, destroyed or torn out frees the seat.
    if (holding_ && !Occupied()) {
        Release();
        SetPersonId(-1);
    }
    if (Occupied()) {
        Person* p = rider_.get();
        // While the world is edited a moved seat takes its rider along.
        if (playState != PlayState::Play && playerPositionTx) {
            Rigidbody2D* body = MainBody(*p);
            Vector2 at;
            float angle = 0;
            SeatPose(*playerPositionTx, at, angle);
            // The remainder compares angles across full turns: 359.995 against 0 differs by 0.005
            // degrees, under the 0.01 limit, so the rider is not moved.
            if (body && (Vector2::Distance(body->position(), at) > 1e-3f ||
                         std::abs(std::remainder(body->rotation() - angle, 360.f)) > 1e-2f)) {
                body->SetPosition(at);
                body->SetRotation(angle);
            }
        }
        // Asks only while no button shows, so another seat's offer is not pushed aside.
        if (offersGetUp && !RiderButton::Showing()) SetDismountButton();
    }
    VehicleStep();
}

// The two ids can differ: while the record names a person 12 that does not exist yet, rider is -1
// and person_id is 12.
std::vector<std::pair<std::string, double>> Vehicle::LiveState() const {
    namespace St = S::State;
    Person* p = Rider();
    std::vector<std::pair<std::string, double>> out = {
        {St::kRider, p ? p->partData->pid : -1},
        {St::kOffering, RiderButton::Owner() == this ? 1 : 0}};
    if (savesRider) {
        auto s = partData->GetSetting(S::kPersonID);
        out.emplace_back(St::kPersonId, s ? s->IntValue : 0);
    }
    for (auto& v : VehicleState()) out.push_back(std::move(v));
    return out;
}

void Vehicle::OnDestroy() {
    // The joint goes with this object; the rider is free again.
    if (Person* p = rider_.get(); p && p->seat.get() == this) p->LeaveSeat();
    rider_ = nullptr;
    RiderButton::Withdraw(this);
    Part::OnDestroy();
}

}  // namespace bw
