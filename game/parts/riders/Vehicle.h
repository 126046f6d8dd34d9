#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/tasks/Task.h"
#include "game/core/Part.h"
#include "game/parts/riders/RiderSettings.h"

namespace bw {

class FixedJoint2D;
class Object;
class Person;

/// What every seat and vehicle shares: a person who walks into its area is offered "Sit Down" on
/// the action button; sitting fastens the person to the seat with a fixed joint and offers "Get
/// Up"; "Person ID" names the rider so that a saved project seats it again. A seat is occupied
/// only while its joint and its rider live, and a person is held by one seat at a time.
class Vehicle : public Part {
public:
    /// The person in the area (offered a seat), or null.
    Ref<Person> nearbyPerson;
    /// The joint holding the rider, null when empty.
    Ref<FixedJoint2D> mountJount;
    /// The seat point on the rider's body, in the rider's frame, units.
    Vector2 connectedAnchorOffset{0.25f, -2.5f};
    /// Where the rider sits and where getting up puts it (none: where it is).
    Ref<Object> playerPositionTx, exitTx;

    /// How the kind seats: shows the riding pose; keeps the rider in "Person ID"; sitting frees
    /// the rider's rotation; getting up moves the rider to `exitTx`; the "Get Up" offer comes
    /// back on its own after another seat took the button.
    bool ridingPose = false, savesRider = true, freesRotation = true, movesOnGetUp = true,
         offersGetUp = true;
    /// How far the rider's knees bend in the riding pose, degrees.
    float riderKnee = -80;

    /// Seats `nearbyPerson` (nothing when there is none, the seat is taken or the person sits
    /// elsewhere).
    void SitDown();
    /// Lets the rider go (nothing without one).
    void GetUp();
    /// Held by a live joint with a live rider.
    bool Occupied() const;
    /// The seated person, or null.
    Person* Rider() const;
    /// Brings "Get Up" onto the action button at the end of this frame.
    void SetDismountButton();

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    void RestoreFromData(std::shared_ptr<PartData> d) override;
    std::vector<std::pair<std::string, double>> LiveState() const final;
    void OnDestroy() override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() final;
    /// The kind's own step, after the seat's upkeep.
    virtual void VehicleStep() {}
    /// The kind's own `part_state` values.
    virtual std::vector<std::pair<std::string, double>> VehicleState() const { return {}; }
    /// The kind's set-up from its record (switch bindings and the like), when it starts and
    /// whenever it takes a record.
    virtual void ApplyRecord() {}
    /// Body 0's mass, or 0.
    float Mass() const;
    /// The setting is there and on.
    bool On(const char* name) const;
    /// The setting's value, or `fallback` when the part does not have it; not finite reads 0.
    float Number(const char* name, float fallback = 0) const;
    bool Playing() const { return playState == PlayState::Play; }

private:
    Person* PersonOf(Collider2D& other) const;
    /// Seats the person "Person ID" names, now or (not made yet) at the next step.
    void ReseatFromRecord();
    /// Lets the rider go where it is, without an offer: a seat emptied by a restore or by its
    /// rider's end.
    void Release();
    void SetPersonId(int id);
    Task DismountButton();
    Ref<Person> rider_;
    /// A rider named by the record that did not exist yet when it was read.
    int pendingRider_ = 0;
    /// Someone was seated here and has not been let go by the seat itself.
    bool holding_ = false;
    bool dismountPending_ = false;
};

}  // namespace bw
