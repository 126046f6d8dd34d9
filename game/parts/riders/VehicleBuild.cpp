/*
 * Builds the objects of the seat, the cabin and the five vehicles out of shapes, bodies, joints
 * and settings. A builder makes the hull first, since AddPart takes the finished bodies, with the
 * hull as body 0, the one Vehicle fastens a rider to. It then adds looks, pieces and mounted
 * switches, calls AddPart, and fills in the part's fields and its record's settings last. The
 * parts are laid out with their nose toward +x and their lowest point at y 0, and a smaller z lies
 * nearer the viewer.
 */
#include "game/parts/riders/VehicleBuild.h"

#include <memory>
#include <vector>

#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/TargetJoint2D.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/history/CollisionWaker.h"
#include "game/logic/Switch.h"
#include "game/parts/common/PartBuilding.h"
#include "game/parts/common/PartMeshes.h"
#include "game/parts/propulsion/PropulsionBuild.h"
#include "game/parts/riders/Airplane.h"
#include "game/parts/riders/Cabin.h"
#include "game/parts/riders/DirtBike.h"
#include "game/parts/riders/Glider.h"
#include "game/parts/riders/Helicoptor.h"
#include "game/parts/riders/PlayerHolder.h"
#include "game/parts/riders/RiderBuild.h"
#include "game/parts/riders/UFO.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace {

using namespace RiderBuild;
using PropulsionBuild::MountSwitch;
namespace R = RiderSettings;

// Indexes handed to MaterialFor. The seat and the glider use kWood, the bike's wheels kRubber, and
// the hulls of the other kinds kMetal.
constexpr int kMetal = 0, kWood = 1, kRubber = 2;

const Color kDark{0.15f, 0.15f, 0.17f, 1}, kSteel{0.6f, 0.62f, 0.66f, 1},
    kGlass{0.65f, 0.85f, 0.95f, 0.35f};

// Every vehicle's body: the outline as its collider and its drawn hull, of `density`.
Rigidbody2D* Hull(Object& o, const MaterialPrefabs& mat, const std::vector<Vector2>& outline,
                  Color c, const char* name) {
    o.AddComponent<Rigidbody2D>();
    auto* poly = o.AddComponent<PolygonCollider2D>();
    poly->SetPoints(outline);
    return PropulsionBuild::Body(o, mat, poly, PartMeshes::Fan(outline), Flat(c, name));
}

// An id of 0 names nobody, so ReseatFromRecord leaves a newly built seat empty.
std::shared_ptr<PartSetting> PersonId() {
    auto s = TemplateSetting(R::kPersonID, PartSettingType::Reference, 0, 0, 0);
    s->IntValue = 0;
    return s;
}

// Rests at 0 in the middle of its range from -1 to 1; the caption goes in StringValue.
std::shared_ptr<PartSetting> Tilt() {
    auto s = TemplateSetting(R::kTiltControl, PartSettingType::Float, 0, -1, 1);
    s->StringValue = "Tilt";
    return s;
}

// The index matches the switch's place in the part's partSwitches. The bike lists forward, reverse
// and brake and passes 0, 1 and 2, so the two lists must change together.
std::shared_ptr<PartSetting> Switched(const char* name, int index, const char* caption) {
    auto s = TemplateSwitch(name, index);
    s->StringValue = caption;
    s->IntValue = 1;  // an on-screen toggle when the player shows one
    return s;
}

// An aerofoil seen from the side, its round nose at +x.
std::vector<Vector2> Aerofoil(float length, float thickness) {
    // The points run from the nose over the top to the tail and back underneath, with the top
    // fuller than the bottom. The real depth is 0.85 of thickness: for Aerofoil(3.0, 0.45) the
    // deepest place is at x 0.45, from 0.2475 above the axis to 0.135 below it, 0.3825 in all.
    const float l = length / 2, t = thickness;
    return {{l, 0},           {l * 0.85f, t * 0.5f}, {l * 0.3f, t * 0.55f}, {-l, t * 0.08f},
            {-l, -t * 0.05f}, {l * 0.3f, -t * 0.3f}, {l * 0.85f, -t * 0.3f}};
}

}  // namespace

// --- Seat -----------------------------------------------------------------------------------

void BuildSeat(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kWood);
    const std::vector<Vector2> base = Rect(-0.7f, 0, 0.7f, 0.16f);
    Rigidbody2D* rb = Hull(o, mat, base, {0.45f, 0.3f, 0.18f, 1}, "Seat Base");
    // A Piece takes its centre and full size, while a Rect takes two corners about that centre:
    // 0.16 by 1.12 here and ±0.08 by ±0.56 in the look are the same box. It stands from the base's
    // top at y 0.16 to 1.28, just under the cushion, which starts at 1.3.
    Piece(o, "Post", {0, 0.72f, 0}, {0.16f, 1.12f});
    Shape(o, "Post Look", {0, 0.72f, -0.01f}, Rect(-0.08f, -0.56f, 0.08f, 0.56f), kSteel);
    Piece(o, "Cushion", {0.05f, 1.4f, 0}, {1.1f, 0.2f});
    Shape(o, "Cushion Look", {0.05f, 1.4f, 0.02f},
          {{-0.55f, -0.1f}, {0.55f, -0.1f}, {0.58f, 0.04f}, {0.5f, 0.1f}, {-0.5f, 0.1f}},
          Color{0.7f, 0.15f, 0.15f, 1});
    Piece(o, "Backrest", {-0.47f, 1.95f, 0}, {0.16f, 0.95f});
    Shape(o, "Backrest Look", {-0.47f, 1.95f, 0.02f},
          {{-0.08f, -0.47f}, {0.08f, -0.47f}, {0.08f, 0.42f}, {0, 0.48f}, {-0.08f, 0.42f}},
          Color{0.7f, 0.15f, 0.15f, 1});
    auto* p = AddPart<PlayerHolder>(o, info, mat, {rb});
    // The joint pins the seat's origin to a point 1.7 below the rider's own origin, so on an
    // upright seat the rider's origin is held 1.7 above the base's underside. A larger drop here
    // seats the rider higher.
    p->connectedAnchorOffset = {0, -1.7f};
    SeatMarks(*p, o, {1.3f, 1.05f});
    SeatArea(o, {0.3f, 1.3f}, {2.6f, 2.6f});
    p->partData->partSettings.push_back(PersonId());
}

// --- Cabin ----------------------------------------------------------------------------------

static constexpr float kCabinHalf = 1.25f, kDoorHeight = 2.2f, kFloorTop = 0.7f;

// Makes one door as a body of its own, hangs it on the cabin's frame and adds its hinge to
// cabin.Doors. A side of -1 is the left door and 1 the right. The returned body still has to be
// put in partBodies, which BuildCabin does. The door's middle is at y 0.7 + 1.1 = 1.8, so it
// covers the opening from the floor's top at 0.7 up to 2.9.
static Rigidbody2D* Door(Object& o, const MaterialPrefabs& mat, Cabin& cabin, Rigidbody2D& frame,
                         float side) {
    Object* d = Child(o, side < 0 ? "Door Left" : "Door Right",
                      {side * kCabinHalf, kFloorTop + kDoorHeight / 2, 0});
    Rigidbody2D* rb = bw::SolidBox(*d, mat, {0.12f, kDoorHeight});
    Look(*d, PartMeshes::Box(0.12f, kDoorHeight), Flat({0.3f, 0.45f, 0.65f, 1}, "Door"));
    Shape(*d, "Door Window", {0, 0.35f, -0.01f}, Rect(-0.065f, -0.35f, 0.065f, 0.35f), kGlass);
    CollisionWaker::AddTo(*d);
    auto* hinge = d->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(&frame);
    // The door hangs from its top edge, 1.1 above its middle, which is y 2.9 on the cabin: the
    // underside of the roof.
    hinge->SetAnchor({0, kDoorHeight / 2});
    // Outward: the left door swings its foot to the left (clockwise), the right one to the right.
    hinge->SetUseLimits(true);
    hinge->SetLimits(side < 0 ? JointAngleLimits2D{-100, 0} : JointAngleLimits2D{0, 100});
    // The number kept with the hinge has the sign of the side on which the limits let the door
    // swing: -50 goes with -100 to 0, and 50 with 0 to 100.
    cabin.Doors.push_back({hinge, side < 0 ? -50.f : 50.f});
    return rb;
}

void BuildCabin(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    const std::vector<Vector2> floor = Rect(-1.45f, 0, 1.45f, kFloorTop);
    Rigidbody2D* rb = Hull(o, mat, floor, {0.35f, 0.37f, 0.42f, 1}, "Cabin Floor");
    // The roof's middle: 0.7 + 2.2 + 0.12 = 3.02. With a height of 0.24 its underside is at 2.9,
    // where the doors end.
    const float roofY = kFloorTop + kDoorHeight + 0.12f;
    Piece(o, "Roof", {0, roofY, 0}, {2.9f, 0.24f});
    Shape(o, "Roof Look", {0, roofY, -0.01f},
          {{-1.5f, -0.12f}, {1.5f, -0.12f}, {1.4f, 0.16f}, {-1.4f, 0.16f}},
          Color{0.8f, 0.3f, 0.2f, 1});
    // The back wall behind the rider, with a window.
    Shape(o, "Back Wall", {0, kFloorTop + kDoorHeight / 2, 0.3f},
          Rect(-kCabinHalf, -kDoorHeight / 2, kCabinHalf, kDoorHeight / 2),
          Color{0.85f, 0.82f, 0.72f, 1});
    // At z 0.29 the window lies just before the wall at 0.3, so the wall does not cover it.
    Shape(o, "Back Window", {0, kFloorTop + kDoorHeight * 0.65f, 0.29f},
          Rect(-0.6f, -0.35f, 0.6f, 0.35f), Color{0.55f, 0.75f, 0.9f, 1});
    Switch* doorSwitch = MountSwitch(o, {0.9f, 0.35f, -0.02f}, 0.3f, "Door");
    auto* p = AddPart<Cabin>(o, info, mat, {rb});
    // The doors come after AddPart because Door writes into the part's Doors list. Their bodies
    // are appended, which leaves the floor as body 0 and makes the left door body 1 and the right
    // door body 2.
    Rigidbody2D* left = Door(o, mat, *p, *rb, -1);
    Rigidbody2D* right = Door(o, mat, *p, *rb, 1);
    p->partBodies.push_back(left);
    p->partBodies.push_back(right);
    p->connectedAnchorOffset = {0, -1.7f};
    // A person in the cabin keeps its pose and its rotation constraints, and stays where it is on
    // leaving, so no exit is set. With savesRider off the record has no "Person ID" setting
    // either. offersGetUp only stops the fixed step from bringing "Get Up" back; SitDown still
    // asks for it once.
    p->ridingPose = false;
    p->savesRider = false;
    p->freesRotation = false;
    p->movesOnGetUp = false;
    p->offersGetUp = false;
    // This mark and the anchor offset of -1.7 describe the same place. SitDown first puts the
    // rider's body on the mark and then the joint holds it by the offset, so changing just one
    // would make the joint pull the rider away from the mark.
    p->playerPositionTx = Child(o, "Player", {0, 1.7f, 0});
    SeatArea(o, {0, kFloorTop + kDoorHeight / 2}, {2.2f, kDoorHeight});
    p->doorSwitch = doorSwitch;
    p->partSwitches = {doorSwitch};
    p->partData->partSettings.push_back(Switched(R::kControlDoor, 0, "Door"));
}

// --- Airplane -------------------------------------------------------------------------------

// The airframe is drawn about its own origin and set where its centre of mass lies level with
// the rider's and just behind the wheels: then the push and the lift, which act at the airframe's
// centre, pass through the centre of airframe and rider together and do not pitch the pair.
constexpr Vector2 kAirframe{-0.41f, 0.34f};

// The collider's outline is shifted here by the same kAirframe that places the "Airframe" child,
// so the hull and the looks stay together. The nose corner (2.75, 2.05) becomes (2.34, 2.39).
static std::vector<Vector2> Fuselage() {
    std::vector<Vector2> out = {{2.75f, 2.05f}, {2.4f, 2.55f}, {0.9f, 2.7f},  {-1.6f, 2.6f},
                                {-2.9f, 2.4f},  {-2.9f, 2.1f}, {-1.6f, 1.8f}, {2.4f, 1.55f}};
    for (Vector2& v : out) v += kAirframe;
    return out;
}

// A wheel on its strut; it weighs (next to) nothing, so the centre of mass stays the airframe's.
static Collider2D* Gear(Object& o, Vector2 wheel, float radius, float strutTop) {
    // The strut is centred between the wheel's axle and strutTop. For the main wheel, 0.4 and 1.98
    // give a middle of 1.19 and a half length of 0.79.
    Shape(o, "Strut", {wheel.x, (wheel.y + strutTop) / 2, 0.05f},
          Rect(-0.06f, (wheel.y - strutTop) / 2, 0.06f, (strutTop - wheel.y) / 2), kDark);
    Object* w = Child(o, "Gear Wheel", {wheel.x, wheel.y, -0.2f});
    WheelLook(*w, radius);
    Collider2D* c = RollingCircle(o, "Gear Wheel Collider", {wheel.x, wheel.y, 0}, radius, true);
    c->object()->tag = "Gear";
    c->SetDensity(0.01f);
    return c;
}

void BuildAirplane(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    const Color body{0.93f, 0.93f, 0.9f, 1}, accent{0.85f, 0.15f, 0.12f, 1};
    Rigidbody2D* rb = Hull(o, mat, Fuselage(), body, "Fuselage");
    // Shapes under this child use the airframe's own unshifted coordinates. What is added to the
    // object itself, such as the gear and the engine switch, is given in shifted ones: the switch
    // lands at (1.7 - 0.41, 2.05 + 0.34) = (1.29, 2.39).
    Object& frame = *Child(o, "Airframe", {kAirframe.x, kAirframe.y, 0});
    // In front of the rider: the cockpit's side hides the legs, the chest and head show.
    Shape(frame, "Cockpit Side", {0, 0, -0.3f},
          {{-1.6f, 1.8f}, {2.4f, 1.55f}, {2.4f, 2.5f}, {-1.6f, 2.42f}}, body);
    Shape(frame, "Stripe", {0, 0, -0.31f},
          {{2.5f, 1.95f}, {2.5f, 2.1f}, {-2.85f, 2.28f}, {-2.85f, 2.16f}}, accent);
    Shape(frame, "Windscreen", {0.62f, 2.62f, -0.32f},
          {{0, 0}, {0.35f, 0}, {0.05f, 0.5f}, {-0.08f, 0.47f}}, Color{0.6f, 0.8f, 0.95f, 0.6f});
    Shape(frame, "Cowling", {2.55f, 2.08f, -0.31f},
          {{-0.2f, -0.45f}, {0.15f, -0.35f}, {0.25f, 0}, {0.15f, 0.4f}, {-0.2f, 0.45f}}, kDark);
    Shape(frame, "Fin", {-2.5f, 2.45f, 0.05f},
          {{-0.45f, -0.05f}, {0.55f, -0.05f}, {-0.15f, 1.15f}, {-0.5f, 1.15f}}, accent);
    Shape(frame, "Wing", {0.35f, 1.85f, -0.35f}, Aerofoil(3.0f, 0.45f),
          Color{0.55f, 0.6f, 0.68f, 1});
    Shape(frame, "Tail Plane", {-2.4f, 2.3f, -0.35f}, Aerofoil(1.2f, 0.22f),
          Color{0.55f, 0.6f, 0.68f, 1});
    // The propeller at the nose: a spinner and a blade that turns about the nose's axis.
    Object* props = Child(frame, "Propeller", {2.85f, 2.06f, -0.4f});
    Shape(*props, "Blade", {0, 0, 0}, Ellipse(16, 0.07f, 0.85f), Color{0.3f, 0.22f, 0.15f, 1});
    // The spinner hangs on the airframe and not on the propeller, so turning propsTx leaves it
    // still.
    Shape(frame, "Spinner", {2.82f, 2.06f, -0.42f}, {{-0.1f, -0.18f}, {0.2f, 0}, {-0.1f, 0.18f}},
          accent);
    // A tail-dragger: the main wheels just ahead of the centre of mass, a small wheel under the
    // tail, so that on the ground the wings meet the air nose-up.
    Collider2D* mainGear = Gear(o, {0.6f, 0.4f}, 0.4f, 1.98f);
    // This wheel's underside is at 0.75 - 0.18 = 0.57 while the main wheel's is at 0. Over the 3.5
    // between the axles, the airplane comes to rest about 9 degrees nose-up.
    Collider2D* tailGear = Gear(o, {-2.9f, 0.75f}, 0.18f, 2.34f);
    Switch* engine =
        MountSwitch(o, {1.7f + kAirframe.x, 2.05f + kAirframe.y, -0.33f}, 0.3f, "Engine");
    auto* p = AddPart<Airplane>(o, info, mat, {rb});
    p->propsTx = props;
    p->gear = {mainGear, tailGear};
    p->ridingPose = true;
    // Legs nearly straight, in place of the usual -80.
    p->riderKnee = -20;
    p->forwardSwitch = engine;
    p->partSwitches = {engine};
    // The area reaches past the tail wheel, so a person walking up from behind is offered the
    // seat before bumping into the airplane; the exit is just outside it.
    SeatMarks(*p, o, {-4.5f, 1.05f});
    // The area spans x -3.8 to 2.4. The tail wheel ends at -3.08, inside it, and the exit at -4.5
    // is 0.7 beyond its edge.
    SeatArea(o, {-0.7f, 1.6f}, {6.2f, 3.2f});
    auto& s = p->partData->partSettings;
    s.push_back(Switched(R::kControlSwitch, 0, "Engine"));
    // Starts at 14 in a range of 0 to 40. Being per unit of mass, it pushes an airplane of mass 3
    // with 42 at sea-level air.
    s.push_back(TemplateSetting(R::kThrust, PartSettingType::Float, 14, 0, 40));
    s.push_back(Tilt());
    s.push_back(PersonId());
}

// --- Helicopter -----------------------------------------------------------------------------

void BuildHelicopter(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    const Color paint{0.2f, 0.45f, 0.3f, 1};
    std::vector<Vector2> cabin;
    // The ellipse is made about the origin and moved to the cabin's middle at (0.1, 2.45). Eight
    // corners do for the hull, while the bubble drawn over it has 20.
    for (const Vector2& p : Ellipse(8, 1.3f, 0.95f)) cabin.push_back({p.x + 0.1f, p.y + 2.45f});
    Rigidbody2D* rb = Hull(o, mat, cabin, paint, "Helicopter Cabin");
    // The bubble in front of the rider, clear enough to see through.
    Shape(o, "Bubble", {0.35f, 2.55f, -0.3f}, Ellipse(20, 0.95f, 0.75f), kGlass);
    Shape(o, "Cabin Belly", {0.1f, 1.85f, -0.31f},
          {{-1.15f, 0.15f}, {1.2f, 0.15f}, {0.9f, -0.32f}, {-0.9f, -0.32f}}, paint);
    // The boom reaches from x -4.2 to -1.2, where the cabin's ellipse ends (0.1 - 1.3).
    Piece(o, "Tail Boom", {-2.7f, 2.55f, 0}, {3.0f, 0.3f});
    Shape(o, "Tail Boom Look", {-2.7f, 2.55f, 0.01f},
          {{-1.5f, -0.08f}, {1.5f, -0.18f}, {1.5f, 0.18f}, {-1.5f, 0.12f}}, paint);
    Shape(o, "Tail Fin", {-4.1f, 2.85f, 0.005f},
          {{-0.2f, -0.3f}, {0.25f, -0.2f}, {0.1f, 0.55f}, {-0.25f, 0.6f}}, paint);
    Disc(o, "Tail Rotor", {-4.15f, 2.9f, -0.02f}, 0.38f, Color{0.25f, 0.25f, 0.27f, 0.5f});
    // Skids on struts.
    Piece(o, "Skid", {0.1f, 0.08f, 0}, {3.0f, 0.16f});
    Shape(o, "Skid Look", {0.1f, 0.08f, -0.01f},
          {{-1.5f, -0.08f}, {1.4f, -0.08f}, {1.6f, 0.12f}, {1.45f, 0.08f}, {-1.5f, 0.08f}}, kDark);
    // The struts run from y 0.1, inside the skid, to 1.6, behind the belly, so neither end shows a
    // gap.
    for (float x : {-0.7f, 0.9f})
        Shape(o, "Skid Strut", {x, 0.85f, 0.02f}, Rect(-0.05f, -0.75f, 0.05f, 0.75f), kDark);
    Shape(o, "Mast", {0.1f, 3.55f, 0.02f}, Rect(-0.08f, -0.2f, 0.08f, 0.2f), kDark);
    // The blades have an object of their own, centred on the mast, so that CoptorBlades can turn
    // them without the hub or the cabin.
    Object* rotor = Child(o, "Rotor", {0.1f, 3.78f, -0.05f});
    Shape(*rotor, "Rotor Blades", {0, 0, 0}, Rect(-3.2f, -0.05f, 3.2f, 0.05f),
          Color{0.2f, 0.2f, 0.22f, 1});
    Disc(o, "Rotor Hub", {0.1f, 3.78f, -0.08f}, 0.14f, kSteel);
    Switch* power = MountSwitch(o, {1.0f, 2.0f, -0.33f}, 0.3f, "Rotor");
    auto* p = AddPart<Helicoptor>(o, info, mat, {rb});
    p->CoptorBlades = rotor;
    p->powerSwitch = power;
    p->partSwitches = {power};
    SeatMarks(*p, o, {2.4f, 1.05f});
    SeatArea(o, {0.1f, 1.7f}, {3.8f, 3.4f});
    auto& s = p->partData->partSettings;
    s.push_back(Switched(R::kControlSwitch, 0, "Rotor"));
    // Lift per unit of mass, so a heavier helicopter gets more force from the same 13.
    s.push_back(TemplateSetting(R::kHelicoptorForce, PartSettingType::Float, 13, 0, 40));
    s.push_back(Tilt());
    s.push_back(PersonId());
}

// --- Glider ---------------------------------------------------------------------------------

void BuildGlider(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kWood);
    const Color body{0.97f, 0.96f, 0.9f, 1};
    // The collider's outline, without the wing or the fin, which are added as shapes below.
    const std::vector<Vector2> hull = {{3.0f, 1.95f},  {2.2f, 2.35f}, {0.0f, 2.45f}, {-3.6f, 2.25f},
                                       {-3.6f, 2.05f}, {0.0f, 1.6f},  {2.2f, 1.65f}};
    Rigidbody2D* rb = Hull(o, mat, hull, body, "Glider Hull");
    Shape(o, "Cockpit Side", {0, 0, -0.3f},
          {{-1.1f, 1.68f}, {0.6f, 1.62f}, {0.6f, 2.43f}, {-1.1f, 2.4f}}, body);
    Shape(o, "Canopy", {-0.1f, 2.45f, -0.32f},
          {{-1.0f, 0}, {1.2f, 0}, {0.6f, 0.55f}, {-0.3f, 0.75f}, {-0.9f, 0.5f}}, kGlass);
    Shape(o, "Wing", {0.2f, 2.2f, -0.35f}, Aerofoil(4.6f, 0.22f), Color{0.9f, 0.88f, 0.8f, 1});
    Shape(o, "Wing Tip", {2.5f, 2.2f, -0.36f}, Rect(-0.1f, -0.06f, 0.1f, 0.1f),
          Color{0.9f, 0.4f, 0.1f, 1});
    Shape(o, "Fin", {-3.25f, 2.25f, 0.05f},
          {{-0.35f, -0.05f}, {0.5f, -0.05f}, {-0.1f, 1.1f}, {-0.4f, 1.1f}},
          Color{0.9f, 0.4f, 0.1f, 1});
    Shape(o, "Tail Plane", {-3.2f, 2.15f, -0.35f}, Aerofoil(1.0f, 0.12f),
          Color{0.9f, 0.88f, 0.8f, 1});
    // One wheel under the seat and a skid at the nose.
    Shape(o, "Wheel Well", {0.1f, 1.45f, 0.02f}, Rect(-0.1f, -0.6f, 0.1f, 0.2f), kDark);
    Object* wheel = Child(o, "Wheel", {0.1f, 0.4f, -0.2f});
    WheelLook(*wheel, 0.4f);
    // The wheel's radius equals its height, 0.4, so it touches the ground at y 0. The drawn wheel
    // and this circle are separate children and have to be moved together.
    RollingCircle(o, "Wheel Collider", {0.1f, 0.4f, 0}, 0.4f);
    // Sits at x -3.2, close to the hull's rear end at -3.6, with its underside at y 1.75.
    RollingCircle(o, "Tail Skid", {-3.2f, 1.9f, 0}, 0.15f, true);
    // The arrow starts at this child's origin and points up, so stretching the child lengthens it
    // from its base.
    Object* indicator = Child(o, "Lift Indicator", {0.2f, 2.4f, -0.36f});
    Shape(*indicator, "Lift Arrow", {0, 0, 0}, {{-0.06f, 0}, {0.06f, 0}, {0, 0.2f}},
          Color{0.2f, 0.7f, 0.3f, 1});
    auto* p = AddPart<Glider>(o, info, mat, {rb});
    p->liftIndicater = indicator;
    // The exit lies behind the tail, which ends at x -3.6, and outside the area, which ends at
    // -2.6.
    SeatMarks(*p, o, {-4.3f, 1.05f});
    SeatArea(o, {-0.4f, 1.6f}, {4.4f, 3.2f});
    // The glider mounts no switch, so the rider's id is the one setting added here.
    p->partData->partSettings.push_back(PersonId());
}

// --- UFO ------------------------------------------------------------------------------------

void BuildUFO(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    std::vector<Vector2> saucer = {{2.6f, 1.75f},  {1.6f, 2.15f},  {-1.6f, 2.15f},
                                   {-2.6f, 1.75f}, {-1.5f, 1.35f}, {1.5f, 1.35f}};
    Rigidbody2D* rb = Hull(o, mat, saucer, {0.62f, 0.66f, 0.72f, 1}, "Saucer");
    Shape(o, "Rim", {0, 1.75f, -0.31f},
          {{2.6f, 0}, {1.6f, 0.12f}, {-1.6f, 0.12f}, {-2.6f, 0}, {-1.6f, -0.1f}, {1.6f, -0.1f}},
          Color{0.42f, 0.45f, 0.5f, 1});
    Shape(o, "Saucer Front", {0, 0, -0.3f},
          {{1.2f, 1.8f}, {1.6f, 2.15f}, {-1.6f, 2.15f}, {-1.2f, 1.8f}},
          Color{0.62f, 0.66f, 0.72f, 1});
    // Keeps the upper half of the ellipse and then adds both ends of its flat base, so the outline
    // has its full width of 2.5 whichever points the test dropped.
    std::vector<Vector2> dome;
    for (const Vector2& p : Ellipse(24, 1.25f, 1.2f))
        if (p.y >= 0) dome.push_back(p);
    dome.push_back({-1.25f, 0});
    dome.push_back({1.25f, 0});
    Shape(o, "Dome", {0, 2.1f, -0.32f}, dome, Color{0.55f, 0.95f, 0.7f, 0.35f});
    const Color lights[] = {{1, 0.3f, 0.3f, 1},
                            {1, 0.9f, 0.3f, 1},
                            {0.3f, 1, 0.4f, 1},
                            {0.3f, 0.6f, 1, 1},
                            {1, 0.4f, 0.9f, 1}};
    // The lights stand 0.9 apart at x -1.8, -0.9, 0, 0.9 and 1.8. They do not share a look, since
    // each glows in its own colour.
    for (int i = 0; i < 5; ++i) {
        auto look = Flat(lights[i], "Light");
        look->emissionColor = lights[i];
        Shape(o, "Light", {-1.8f + 0.9f * static_cast<float>(i), 1.6f, -0.33f},
              PartMeshes::RegularPolygon(12, 0.1f), look);
    }
    // The 1.1 places the legs at x ±1.43, and the 0.1 shifts their upper ends outward by 0.13 to
    // ±1.56. A leg runs from y 0.1, the foot's top, to 1.4, just inside the saucer, whose
    // underside is at 1.35.
    for (float x : {-1.3f, 1.3f}) {
        Shape(
            o, "Leg", {x * 1.1f, 0.7f, 0.02f},
            {{-0.05f + x * 0.1f, 0.7f}, {0.05f + x * 0.1f, 0.7f}, {0.05f, -0.6f}, {-0.05f, -0.6f}},
            kSteel);
        Piece(o, "Foot", {x * 1.1f, 0.05f, 0}, {0.5f, 0.1f});
        Shape(o, "Foot Look", {x * 1.1f, 0.05f, -0.01f}, Rect(-0.25f, -0.05f, 0.25f, 0.05f), kDark);
    }
    Switch* hover = MountSwitch(o, {1.9f, 1.75f, -0.34f}, 0.3f, "Hover");
    auto* p = AddPart<UFO>(o, info, mat, {rb});
    auto* joint = o.AddComponent<TargetJoint2D>();
    // The target is the part's to set; left automatic, it would not stay at targetP. The anchor at
    // the body's origin matches ApplyRecord, which takes targetP from the body's position.
    joint->SetAutoConfigureTarget(false);
    joint->SetAnchor({0, 0});
    // A soft spring of 1.5 cycles per second; a damping ratio of 1 lets the saucer settle on its
    // target without swinging past it.
    joint->SetFrequency(1.5f);
    joint->SetDampingRatio(1);
    joint->SetMaxForce(20000);
    // Starts off, so a new saucer is not pulled toward a target before it hovers. Its enabled
    // state is also what VehicleState reports as holding.
    joint->SetEnabled(false);
    p->targetJoint2D = joint;
    p->controlSwitch = hover;
    p->partSwitches = {hover};
    SeatMarks(*p, o, {3.2f, 1.05f});
    SeatArea(o, {0, 1.6f}, {5.4f, 3.2f});
    auto& s = p->partData->partSettings;
    s.push_back(Switched(R::kControlSwitch, 0, "Hover"));
    auto move = TemplateSetting(R::kMoveControl, PartSettingType::Axis2D, 0, -1, 1);
    move->StringValue = "Move";
    s.push_back(move);
    // Units per physics step: at full steering ten steps move the hold point by 1 unit.
    s.push_back(TemplateSetting(R::kMoveSpeed, PartSettingType::Float, 0.1f, 0, 1));
    s.push_back(PersonId());
}

// --- Dirt bike ------------------------------------------------------------------------------

static constexpr float kBikeWheel = 0.6f;

// A wheel is a child with its own body, so it can turn against the frame; it takes its friction
// material and density from the rubber, not from the frame's metal. It comes without a hinge,
// which BuildDirtBike adds. Centred at y 0.6, its own radius, it touches the ground at 0.
static Rigidbody2D* BikeWheel(Object& o, const MaterialPrefabs& rubber, const char* name,
                              Vector2 at) {
    Object* w = Child(o, name, {at.x, at.y, -0.05f});
    w->tag = "Part";
    auto* rb = w->AddComponent<Rigidbody2D>();
    auto* c = w->AddComponent<CircleCollider2D>();
    c->SetRadius(kBikeWheel);
    c->SetSharedMaterial(rubber.PhysicsMaterial);
    c->SetDensity(rubber.Density);
    WheelLook(*w, kBikeWheel);
    CollisionWaker::AddTo(*w);
    return rb;
}

void BuildDirtBike(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    const MaterialPrefabs& rubber = MaterialFor(info, kRubber);
    const Color paint{0.95f, 0.55f, 0.1f, 1};
    // The frame with its tank and saddle; the wheels hang from it on their hinges.
    const std::vector<Vector2> frame = {{0.9f, 1.95f},  {0.2f, 2.1f},   {-1.0f, 2.2f},
                                        {-1.3f, 2.05f}, {-0.3f, 1.15f}, {0.6f, 1.15f}};
    Rigidbody2D* rb = Hull(o, mat, frame, paint, "Bike Frame");
    Shape(o, "Saddle", {-0.55f, 2.2f, -0.31f},
          {{-0.7f, -0.06f}, {0.55f, -0.06f}, {0.5f, 0.08f}, {-0.65f, 0.1f}}, kDark);
    Shape(o, "Engine Block", {0.1f, 1.3f, -0.31f}, Rect(-0.4f, -0.28f, 0.4f, 0.28f),
          Color{0.3f, 0.3f, 0.33f, 1});
    Shape(o, "Exhaust", {-0.6f, 1.25f, -0.32f},
          {{0.4f, 0.05f}, {0.4f, -0.07f}, {-0.9f, 0.1f}, {-0.9f, 0.22f}}, kSteel);
    Shape(o, "Rear Arm", {-0.6f, 0.9f, 0.02f},
          {{0.4f, 0.35f}, {0.55f, 0.2f}, {-0.65f, -0.35f}, {-0.65f, -0.22f}}, kDark);
    Shape(o, "Fork", {1.05f, 1.3f, -0.33f},
          {{-0.2f, 0.9f}, {-0.08f, 0.9f}, {0.28f, -0.7f}, {0.16f, -0.7f}}, kSteel);
    Shape(o, "Handlebar", {0.85f, 2.25f, -0.34f}, Rect(-0.05f, -0.1f, 0.3f, 0.0f), kDark);
    Shape(o, "Mudguard", {1.25f, 1.3f, -0.34f},
          {{-0.5f, 0.05f}, {0.5f, 0.05f}, {0.6f, -0.05f}, {-0.4f, -0.05f}}, paint);
    Switch* forward = MountSwitch(o, {-0.25f, 1.7f, -0.33f}, 0.22f, "Forward");
    Switch* reverse = MountSwitch(o, {0.05f, 1.7f, -0.33f}, 0.22f, "Reverse");
    Switch* brake = MountSwitch(o, {0.35f, 1.7f, -0.33f}, 0.22f, "Brake");
    Rigidbody2D* back = BikeWheel(o, rubber, "Back Wheel", {-1.3f, kBikeWheel});
    Rigidbody2D* front = BikeWheel(o, rubber, "Front Wheel", {1.35f, kBikeWheel});
    // The frame must come first, because Vehicle takes body 0 for the one that carries the rider.
    // The back wheel is body 1 and the front wheel body 2.
    auto* p = AddPart<DirtBike>(o, info, mat, {rb, back, front});
    // The positions repeat those given to BikeWheel. If the two differed, the hinge would pull the
    // wheel from where it was built to the anchor.
    for (auto [wheel, at, list] :
         {std::tuple{back, Vector2{-1.3f, kBikeWheel}, &p->backWheelHinges},
          std::tuple{front, Vector2{1.35f, kBikeWheel}, &p->frontWheelHinges}}) {
        // On the frame, so that a positive motor speed turns the wheel clockwise: forward.
        auto* hinge = o.AddComponent<HingeJoint2D>();
        hinge->SetConnectedBody(wheel);
        hinge->SetAnchor(at);
        hinge->SetConnectedAnchor({0, 0});
        // Separate lists for the two wheels let the part drive the back one without the front.
        list->push_back(hinge);
    }
    p->forwardSwitch = forward;
    p->reverseSwitch = reverse;
    p->brakeSwitch = brake;
    // The same order as the indexes 0, 1 and 2 of the switch settings below.
    p->partSwitches = {forward, reverse, brake};
    p->ridingPose = true;
    // The exit is behind the bike: the back wheel ends at x -1.9, the area at -2.0, and the exit
    // is at -2.5.
    SeatMarks(*p, o, {-2.5f, 1.05f});
    SeatArea(o, {-0.2f, 1.5f}, {3.6f, 3.0f});
    auto& s = p->partData->partSettings;
    s.push_back(Switched(R::kForwardControlSwitch, 0, "Forward"));
    s.push_back(Switched(R::kReverseControlSwitch, 1, "Reverse"));
    s.push_back(Switched(R::kBrakeControlSwitch, 2, "Brake"));
    // Degrees per second: 900 is 2.5 turns, and with a wheel of radius 0.6 (3.77 units around)
    // about 9.4 units per second when rolling without slip.
    s.push_back(TemplateSetting(R::kEnginePower, PartSettingType::Float, 900, 0, 3000));
    s.push_back(PersonId());
}

}  // namespace bw
