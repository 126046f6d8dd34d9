/*
 * Builds the objects of eight motor parts and registers a builder for each. A builder makes its
 * bodies and visible pieces, calls AddPart with the body list, then wires the returned part to
 * those pieces and, where the part has settings, pushes their starting values into partData. Parts
 * with a moving head or carriage put the joints on the second body and tie them to the first. Some
 * starting joint values repeat numbers from the settings, so the two have to be changed together.
 */
#include "game/parts/motors/MotorParts.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SliderJoint2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/core/PartKindRegistry.h"
#include "game/history/CollisionWaker.h"
#include "game/logic/Antenna.h"
#include "game/logic/FloatHandle.h"
#include "game/logic/Switch.h"
#include "game/parts/common/PartBuilding.h"
#include "game/parts/common/PartMeshes.h"
#include "game/parts/motors/DynamicSpring.h"
#include "game/parts/motors/MotorController.h"
#include "game/parts/motors/MotorSettings.h"
#include "game/parts/motors/Piston.h"
#include "game/parts/motors/SignalMotorPart.h"
#include "game/parts/motors/SignalWires.h"
#include "game/parts/motors/SliderController.h"
#include "game/parts/motors/SliderWire.h"
#include "game/parts/motors/SlidingMotor.h"
#include "game/parts/motors/Spring.h"
#include "game/parts/motors/TiltMotor.h"
#include "game/parts/propulsion/PropulsionBuild.h"
#include "game/parts/propulsion/PropulsionSounds.h"
#include "game/parts/switches/SignalMounts.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace {

constexpr int kMetal = 0;
constexpr Color kSteel{0.62f, 0.64f, 0.68f, 1}, kDark{0.16f, 0.17f, 0.2f, 1};
constexpr Color kMotorBlue{0.2f, 0.36f, 0.62f, 1}, kPistonRed{0.72f, 0.2f, 0.16f, 1};

// A rectangle from y = 0 up to y = 1, `width` wide: rods and coils that are stretched along y.
std::shared_ptr<Mesh> Upward(float width) {
    // The foot lies on y = 0 and the height is 1, so a local y scale of 1.5 makes it 1.5 long
    // without moving the foot.
    return PartMeshes::Fan({{-width / 2, 0}, {width / 2, 0}, {width / 2, 1}, {-width / 2, 1}});
}

// A zigzag coil from y = 0 to y = 1 (stretched along y by its length): a strip per turn side.
std::shared_ptr<Mesh> Coil(float width, int turns) {
    std::vector<Vector2> outline;
    constexpr float kWire = 0.05f;
    // Six turns give n = 12, so 13 points run up and 13 run back, 1/12 apart in height. Even
    // points lie on the left and odd ones on the right, and as n is even the coil starts and ends
    // on the left.
    const int n = turns * 2;
    for (int i = 0; i <= n; ++i) {
        float y = static_cast<float>(i) / static_cast<float>(n);
        outline.push_back({(i % 2 ? width / 2 : -width / 2), y});
    }
    // Back down the other edge of the wire, so the zigzag is a band of even thickness.
    for (int i = n; i >= 0; --i) {
        float y = static_cast<float>(i) / static_cast<float>(n);
        // The wire's other edge is shifted sideways only, so stretching the coil along y leaves
        // this 0.05 width as it is.
        outline.push_back({(i % 2 ? width / 2 : -width / 2) + kWire, y});
    }
    return PartMeshes::Fan(outline);
}

// A box collider of `size` centred at `offset` on an object that is tagged and bodied as a part.
Rigidbody2D* Housing(Object& o, const MaterialPrefabs& mat, Vector2 size, Vector2 offset,
                     Color look, const char* name) {
    // SolidBox is given just a size, so the offset goes on its collider afterwards; the face below
    // takes the same offset and size to cover the collider exactly.
    Rigidbody2D* rb = SolidBox(o, mat, size);
    o.GetComponent<BoxCollider2D>()->SetOffset(offset);
    Object* face = Child(o, name, {offset.x, offset.y, 0});
    Look(*face, PartMeshes::Box(size.x, size.y), Flat(look, name));
    CollisionWaker::AddTo(o);
    return rb;
}

// A second body of the part: a child object with its own solid box and look.
Rigidbody2D* Carriage(Object& o, const char* name, Vector3 at, const MaterialPrefabs& mat,
                      Vector2 size, Color look) {
    Object* c = Child(o, name, at);
    Rigidbody2D* rb = SolidBox(*c, mat, size);
    Look(*c, PartMeshes::Box(size.x, size.y), Flat(look, name));
    CollisionWaker::AddTo(*c);
    return rb;
}

// A lever on a short slot showing a number setting between its Min (bottom) and Max (top).
FloatHandle* MountHandle(Object& o, Vector3 at, float height, Color knob) {
    Object* h = Child(o, "Value Handle", at);
    Look(*h, PartMeshes::Box(0.06f, height), Flat(kDark, "Handle Slot"));
    auto* handle = h->AddComponent<FloatHandle>();
    // The two markers sit at the ends of the slot: for a height of 0.6 they lie at -0.3 and 0.3.
    // The lever starts at the lower one.
    handle->leverBottomTx = Child(*h, "Handle Bottom", {0, -height / 2, 0});
    handle->leverTopTx = Child(*h, "Handle Top", {0, height / 2, 0});
    Object* lever = Child(*h, "Handle Lever", {0, -height / 2, -0.005f});
    Look(*lever, PartMeshes::Box(0.16f, 0.07f), Flat(knob, "Handle Lever"));
    handle->leverTx = lever;
    return handle;
}

Antenna* NamedAntenna(Object& o, Vector3 at, const char* description, SignalFor kind) {
    Antenna* a = MountAntenna(o, at);
    a->description = description;
    a->_SignalFor = kind;
    return a;
}

std::shared_ptr<PartSetting> JointList(const char* name) {
    // The three numbers are zero because the choice is a list: MotorController reads it from
    // indexListPrimary, not from Value.
    auto s = TemplateSetting(name, PartSettingType::JointSelect, 0, 0, 0);
    s->StringValue = name;
    return s;
}

// A gear drawn on a face: a toothed disc with a hub.
void Gear(Object& o, Vector3 at, float radius) {
    std::vector<Vector2> teeth;
    constexpr int kTeeth = 10;
    // Twenty points, 18 degrees apart, alternate between the full radius and 0.78 of it, giving
    // ten pointed teeth; for radius 0.26 the valleys lie at about 0.203.
    for (int i = 0; i < kTeeth * 2; ++i) {
        float a = static_cast<float>(i) * std::numbers::pi_v<float> / kTeeth;
        float r = i % 2 ? radius * 0.78f : radius;
        teeth.push_back({r * std::cos(a), r * std::sin(a)});
    }
    Object* g = Child(o, "Gear", at);
    Look(*g, PartMeshes::Fan(teeth), Flat(kSteel, "Gear"));
    Object* hub = Child(*g, "Gear Hub", {0, 0, -0.005f});
    Look(*hub, PartMeshes::Fan(PartMeshes::RegularPolygon(12, radius * 0.3f)), Flat(kDark, "Hub"));
}

void BuildMotorController(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    Rigidbody2D* rb = SignalBody(o, mat, 1.1f, 0.7f, kMotorBlue, "Motor Controller Case");
    Gear(o, {0.25f, 0, -0.01f}, 0.26f);
    Switch* sw = MountSwitch(o, {-0.27f, -0.05f, -0.02f}, {-0.45f, 0.24f, -0.02f}, "Motors");
    auto* p = AddPart<MotorController>(o, info, mat, {rb});
    p->ourSwitch = sw;
    p->sound = PropulsionBuild::SoundLoop(o, PropulsionSounds::Hum());
    p->partSwitches = {sw};
    auto& s = p->partData->partSettings;
    s.push_back(SwitchSetting(MotorSettings::kControlSwitch, 0));
    s.push_back(JointList(MotorSettings::kSelectMotors));
    s.push_back(NumberSetting(MotorSettings::kMotorSpeed, 300, -1000, 1000));
    s.push_back(ScaleSetting());
}

// The rail's length and the carriage's travel either side of the middle.
constexpr float kRail = 3.6f, kTravel = 1.3f;

void BuildSlidingMotor(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    Rigidbody2D* rail = Housing(o, mat, {kRail, 0.3f}, {0, 0}, kSteel, "Rail");
    // Each block is 0.2 wide and set in by 0.1, so its outer edge is flush with the rail's end,
    // 1.8 from the middle.
    for (float x : {-kRail / 2 + 0.1f, kRail / 2 - 0.1f}) {
        Object* end = Child(o, "Rail End", {x, 0, -0.01f});
        Look(*end, PartMeshes::Box(0.2f, 0.42f), Flat(kDark, "Rail End"));
    }
    Rigidbody2D* slide = Carriage(o, "Carriage", {0, 0, -0.03f}, mat, {1.1f, 0.7f}, kMotorBlue);
    // The switches and the speed handle hang on the carriage and ride with it, while the end
    // antennas further down hang on the rail.
    Object* c = slide->object();
    Switch* left = MountSwitch(*c, {-0.3f, -0.05f, -0.02f}, {-0.42f, 0.24f, -0.02f}, "Left");
    Switch* right = MountSwitch(*c, {0.3f, -0.05f, -0.02f}, {0.42f, 0.24f, -0.02f}, "Right");
    FloatHandle* speed = MountHandle(*c, {0, 0, -0.02f}, 0.5f, {0.95f, 0.8f, 0.2f, 1});
    auto* j = c->AddComponent<SliderJoint2D>();
    // The joint is on the carriage and tied to the rail with both anchors at zero, so its
    // translation is the carriage's distance from the rail's middle: 0 as built.
    j->SetConnectedBody(rail);
    j->SetAutoConfigureConnectedAnchor(false);
    j->SetAnchor({0, 0});
    j->SetConnectedAnchor({0, 0});
    // At 1.3 the carriage, 0.55 to each side, reaches 1.85 and covers the end block, which spans
    // 1.6 to 1.8.
    j->SetLimits({-kTravel, kTravel});
    j->SetUseLimits(true);
    j->SetMotor({0, SlidingMotor::kMaxForce});
    // The order of the bodies matters: helpers such as WakeMainBody take index 0 as the main one,
    // here the rail.
    auto* p = AddPart<SlidingMotor>(o, info, mat, {rail, slide});
    p->sliderJoint2D = j;
    p->sound = PropulsionBuild::SoundLoop(*c, PropulsionSounds::Hum());
    p->slideHandle = c;
    p->switchRight = right;
    p->switchLeft = left;
    p->speedHandle = speed;
    // Right stands before left here, as it does in the two switch settings below.
    p->partSwitches = {right, left};
    p->partFloatHandles = {speed};
    p->partAntennas = {
        NamedAntenna(o, {-kRail / 2 + 0.1f, 0.2f, -0.02f}, "Left End", SignalFor::Switch),
        NamedAntenna(o, {kRail / 2 - 0.1f, 0.2f, -0.02f}, "Right End", SignalFor::Switch)};
    auto& s = p->partData->partSettings;
    s.push_back(SwitchSetting(MotorSettings::kMotorRight, 0));
    s.push_back(SwitchSetting(MotorSettings::kMotorLeft, 1));
    s.push_back(NumberSetting(MotorSettings::kMotorSpeed, 2, 0, 10));
}

// The head's slider along the base's up axis and its spring, both on the head and tied to the
// base's origin.
template <class P>
void GuideHead(P& p, Object& head, Rigidbody2D& base, float shortest, float longest, float rest,
               float frequency, float damping) {
    // With both anchors at the objects' origins, slider translation and spring distance measure
    // the same length along the guide, so the limits and the rest length can be compared directly.
    auto* slider = head.AddComponent<SliderJoint2D>();
    slider->SetConnectedBody(&base);
    slider->SetAutoConfigureConnectedAnchor(false);
    slider->SetAnchor({0, 0});
    slider->SetConnectedAnchor({0, 0});
    // 90 degrees is up for an unturned base. DynamicSpring corrects it through AimUnbuiltSlider,
    // so a base turned by 30 gets 120 while the joint is not built yet.
    slider->SetAngle(90);
    slider->SetLimits({shortest, longest});
    slider->SetUseLimits(true);
    auto* spring = head.AddComponent<SpringJoint2D>();
    spring->SetConnectedBody(&base);
    spring->SetAutoConfigureConnectedAnchor(false);
    spring->SetAnchor({0, 0});
    spring->SetConnectedAnchor({0, 0});
    spring->SetDistance(rest);
    spring->SetFrequency(frequency);
    spring->SetDampingRatio(damping);
    p.sliderJoint = slider;
    // Chosen at compile time: a plain if would need both members to exist in P and would not
    // compile for a type with one of them.
    if constexpr (requires { p.pistonJoint; })
        p.pistonJoint = spring;
    else
        p.springJoint = spring;
}

void BuildPiston(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    // The cylinder stands below the part's origin; the head rides above it.
    Rigidbody2D* base = Housing(o, mat, {1.2f, 0.9f}, {0, -0.45f}, kPistonRed, "Cylinder");
    Object* shaft = Child(o, "Piston Rod", {0, 0, 0.01f});
    Look(*shaft, Upward(0.2f), Flat(kSteel, "Piston Rod"));
    // The rod is one unit tall, so its y scale is its length; here it reaches the centre of the
    // head, which is placed at the same height.
    shaft->transform.SetLocalScale({1, Piston::kRetracted, 1});
    Object* collar = Child(o, "Cylinder Collar", {0, -0.03f, -0.01f});
    Look(*collar, PartMeshes::Box(0.4f, 0.06f), Flat(kDark, "Cylinder Collar"));
    Rigidbody2D* head =
        Carriage(o, "Piston Head", {0, Piston::kRetracted, 0}, mat, {1.0f, 0.2f}, kSteel);
    Switch* sw = MountSwitch(o, {-0.33f, -0.5f, -0.02f}, {-0.48f, -0.15f, -0.02f}, "Piston");
    // The slots are 0.22 apart and a lever is 0.16 wide, leaving 0.06 between neighbours; the last
    // lever ends at 0.57, inside the cylinder's half width of 0.6.
    FloatHandle* distance = MountHandle(o, {0.05f, -0.45f, -0.02f}, 0.6f, {0.3f, 0.8f, 1, 1});
    FloatHandle* power = MountHandle(o, {0.27f, -0.45f, -0.02f}, 0.6f, {1, 0.8f, 0.2f, 1});
    FloatHandle* bounce = MountHandle(o, {0.49f, -0.45f, -0.02f}, 0.6f, {0.4f, 1, 0.4f, 1});
    auto* p = AddPart<Piston>(o, info, mat, {base, head});
    // The rest length equals the height at which the head was placed, so the spring starts
    // unstretched. The upper limit 2 and the frequency 1.5 are the same numbers as the distance
    // and power settings pushed below.
    GuideHead(*p, *head->object(), *base, Piston::kRetracted, 2, Piston::kRetracted, 1.5f, 1);
    p->powerSwitch = sw;
    p->sound = PropulsionBuild::SoundLoop(o, PropulsionSounds::Roar());
    p->distanceHandle = distance;
    p->powerHandle = power;
    p->bouncinessHandle = bounce;
    p->pistonShaftTx = shaft;
    p->pistonHead = head->object();
    p->partSwitches = {sw};
    p->partFloatHandles = {distance, power, bounce};
    auto& s = p->partData->partSettings;
    s.push_back(SwitchSetting(MotorSettings::kControlSwitch, 0));
    s.push_back(NumberSetting(MotorSettings::kPistonDistance, 2, 0.5f, 5));
    s.push_back(NumberSetting(MotorSettings::kPistonPower, 1.5f, 0.5f, 10));
    s.push_back(NumberSetting(MotorSettings::kPistonBounciness, 0, 0, 1));
}

void BuildDynamicSpring(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    // A height of 0.25 centred at -0.125 puts the base's top at y = 0, where the coil starts.
    Rigidbody2D* base = Housing(o, mat, {1.0f, 0.25f}, {0, -0.125f}, kMotorBlue, "Spring Base");
    Object* coil = Child(o, "Spring Coil", {0, 0, 0.01f});
    Look(*coil, Coil(0.6f, 6), Flat({0.85f, 0.75f, 0.3f, 1}, "Spring Coil"));
    constexpr float kRest = 1.5f;  // the template's "Spring Distance" 1, plus 0.5
    coil->transform.SetLocalScale({1, kRest, 1});
    Rigidbody2D* head = Carriage(o, "Spring Head", {0, kRest, 0}, mat, {1.0f, 0.2f}, kSteel);
    auto* p = AddPart<DynamicSpring>(o, info, mat, {base, head});
    // These values agree with the settings below: distance 1 plus 0.5 is 1.5, power 3 is the
    // frequency, and 1 minus bounciness 0.5 is the damping. If they differed, the first step would
    // rewrite the spring.
    GuideHead(*p, *head->object(), *base, DynamicSpring::kShortest, kRest, kRest, 3, 0.5f);
    p->springMeshTx = coil;
    p->springHead = head->object();
    auto& s = p->partData->partSettings;
    // The range 0 to 4 gives rest lengths of 0.5 to 4.5, so the floor of 0.4 acts only on values
    // from outside it.
    s.push_back(NumberSetting(MotorSettings::kSpringDistance, 1, 0, 4));
    s.push_back(NumberSetting(MotorSettings::kSpringPower, 3, 0.5f, 20));
    s.push_back(NumberSetting(MotorSettings::kSpringBounciness, 0.5f, 0, 1));
}

void BuildSpring(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    constexpr float kRest = 1;
    Rigidbody2D* base = Housing(o, mat, {0.8f, 0.2f}, {0, -0.1f}, kSteel, "Spring Plate");
    Object* coil = Child(o, "Spring Coil", {0, 0, 0.01f});
    Look(*coil, Coil(0.5f, 5), Flat({0.75f, 0.75f, 0.78f, 1}, "Spring Coil"));
    coil->transform.SetLocalScale({1, kRest, 1});
    // The plate is 0.2 high, so its centre goes 0.1 above the coil's end and its lower face meets
    // the coil at 1.
    Rigidbody2D* top = Carriage(o, "Spring Top", {0, kRest + 0.1f, 0}, mat, {0.8f, 0.2f}, kSteel);
    auto* p = AddPart<Spring>(o, info, mat, {base, top});
    // Firm and a little damped; the guide keeps the plates facing each other, and lets the
    // spring stretch to twice its length or close to a fifth of it.
    GuideHead(*p, *top->object(), *base, 0.3f, 2.2f, kRest + 0.1f, 4, 0.3f);
    // This builder pushes no settings: rest length, frequency and damping come from the constants
    // in the call above.
    p->springMeshTransform = coil;
    p->bottom = Child(o, "Spring Bottom", {0, 0, 0});
    p->top = top->object();
}

void BuildTiltMotor(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    Rigidbody2D* rb = SignalBody(o, mat, 0.8f, 0.8f, kMotorBlue, "Tilt Motor Case");
    // A round arrow: which way a positive steer turns it.
    std::vector<Vector2> arc;
    // The outer edge runs from 27 to 261 degrees in 12 steps of 19.5, at radius 0.26.
    for (int i = 0; i <= 12; ++i) {
        float a = std::numbers::pi_v<float> * (0.15f + 1.3f * static_cast<float>(i) / 12);
        arc.push_back({0.26f * std::cos(a), 0.26f * std::sin(a)});
    }
    // Returns in reverse order at radius 0.18, closing the outline as a band 0.08 wide; running
    // forwards again would make the outline cross itself.
    for (int i = 12; i >= 0; --i) {
        float a = std::numbers::pi_v<float> * (0.15f + 1.3f * static_cast<float>(i) / 12);
        arc.push_back({0.18f * std::cos(a), 0.18f * std::sin(a)});
    }
    Object* arrow = Child(o, "Tilt Arrow", {0, 0, -0.01f});
    Look(*arrow, PartMeshes::Fan(arc), Flat({0.95f, 0.95f, 0.9f, 1}, "Tilt Arrow"));
    // The arc's first end, at 27 degrees on the middle radius 0.22, is about (0.2, 0.1), which is
    // where the tip goes. It points down, so the arrow reads clockwise.
    Object* tip = Child(o, "Tilt Arrow Tip", {0.2f, 0.1f, -0.01f});
    Look(*tip, PartMeshes::Fan({{-0.1f, 0.02f}, {0.1f, 0.02f}, {0, -0.12f}}),
         Flat({0.95f, 0.95f, 0.9f, 1}, "Tilt Arrow"));
    auto* p = AddPart<TiltMotor>(o, info, mat, {rb});
    auto& s = p->partData->partSettings;
    s.push_back(NumberSetting(MotorSettings::kTiltControl, 0, -1, 1));
    s.push_back(NumberSetting(MotorSettings::kTiltForce, 20, 0, 200));
}

// The antenna's tip as a grip: a press on it draws a wire to the part whose handle it should
// drive, with a ring at the wire's free end.
void AddWireGrip(Object& o, SliderController& p, Object& antenna) {
    constexpr float kTip = 0.3f;  // the antenna mast's height
    Object* grip = Child(antenna, "Torque Handle", {0, kTip, 0});
    grip->tag = "TorqueHandle";
    auto* c = grip->AddComponent<CircleCollider2D>();
    c->SetRadius(0.15f);
    // A trigger reports overlaps without pushing other bodies, so the grip can be pressed but
    // blocks nothing.
    c->SetTrigger(true);
    c->SetDensity(0);  // a grip, not a weight
    auto* wire = o.AddComponent<SliderWire>();
    // The wire needs the part itself, so this function can be called only after AddPart.
    wire->slider = &p;
    wire->maxDistance = 10;
    wire->engineSide = Child(antenna, "Wire Start", {0, kTip, 0});
    Object* end = Child(o, "Wire End", {0, 0, -0.05f});
    Look(*end, PartMeshes::Fan(PartMeshes::RegularPolygon(12, 0.08f)),
         Flat({0.95f, 0.75f, 0.2f, 1}, "Wire End"));
    end->SetActive(false);
    wire->effectorSide = end;
    Object* drawn = SignalWires::Make(*grip);
    drawn->SetActive(false);
    wire->drawnWire = drawn;
}

void BuildSliderController(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    constexpr float kTrack = 1.0f;
    Rigidbody2D* rb = SignalBody(o, mat, 0.5f, 1.4f, {0.3f, 0.3f, 0.34f, 1}, "Slider Case");
    Object* track = Child(o, "Slider Track", {0, -0.05f, -0.01f});
    Look(*track, PartMeshes::Box(0.08f, kTrack), Flat(kDark, "Slider Track"));
    // The track is 1 long and centred at -0.05, so its ends are at -0.55 and 0.45, and the two
    // markers sit exactly on them.
    Object* bottom = Child(o, "Slider Bottom", {0, -0.05f - kTrack / 2, -0.01f});
    Object* top = Child(o, "Slider Top", {0, -0.05f + kTrack / 2, -0.01f});
    // Midway between the markers, which matches the starting value of 0.5 in a range of 0 to 1.
    Object* knob = Child(o, "Slider Knob", {0, -0.05f, -0.02f});
    Look(*knob, PartMeshes::Box(0.36f, 0.14f), Flat({0.95f, 0.8f, 0.2f, 1}, "Slider Knob"));
    Antenna* antenna = NamedAntenna(o, {0.15f, 0.7f, -0.02f}, "Output", SignalFor::Slider);
    auto* p = AddPart<SliderController>(o, info, mat, {rb});
    p->knob = knob;
    p->topTx = top;
    p->bottomTx = bottom;
    p->ourAntenna = antenna;
    p->partAntennas = {antenna};
    AddWireGrip(o, *p, *antenna->object());
    auto& s = p->partData->partSettings;
    s.push_back(NumberSetting(MotorSettings::kSliderValue, 0.5f, 0, 1));
    s.push_back(TemplateSetting(MotorSettings::kSelectParts, PartSettingType::Reference, 0, 0, 0));
}

void BuildSignalMotor(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    Rigidbody2D* rb = SignalBody(o, mat, 0.7f, 0.7f, {0.35f, 0.3f, 0.5f, 1}, "Signal Motor Case");
    Gear(o, {0, -0.05f, -0.01f}, 0.2f);
    Antenna* antenna = NamedAntenna(o, {0.22f, 0.35f, -0.02f}, "Motors", SignalFor::Motor);
    auto* p = AddPart<SignalMotorPart>(o, info, mat, {rb});
    p->ourAntenna = antenna;
    p->partAntennas = {antenna};
    // The joint list is the one setting pushed here; the builder gives this part no switch, speed
    // setting or sound.
    p->partData->partSettings.push_back(JointList(MotorSettings::kSelectMotors));
}

}  // namespace

// Each call pairs a class with the builder that passes the same class to AddPart, so the two have
// to be changed together; the numbers 39 to 46 run on without a repeat.
void RegisterMotorParts(PartKindRegistry& registry) {
    registry.Add(SinglePartKind<MotorController>(
        "MotorController", 39, BuildMotorController,
        "Switches the motors of the joints you choose on and off, at one speed."));
    registry.Add(SinglePartKind<SlidingMotor>(
        "SlidingMotor", 40, BuildSlidingMotor,
        "A carriage driven along a rail; each end tells when the carriage reaches it."));
    registry.Add(SinglePartKind<Piston>("Piston", 41, BuildPiston,
                                        "Pushes its head out to its distance while it is on."));
    registry.Add(
        SinglePartKind<DynamicSpring>("DynamicSpring", 42, BuildDynamicSpring,
                                      "A spring whose length, stiffness and bounce you set."));
    registry.Add(
        SinglePartKind<Spring>("Spring", 43, BuildSpring, "A plain spring between two plates."));
    registry.Add(SinglePartKind<TiltMotor>("TiltMotor", 44, BuildTiltMotor,
                                           "Turns whatever it is fixed to as you steer it."));
    registry.Add(SinglePartKind<SliderController>(
        "SliderController", 45, BuildSliderController,
        "Sets the number settings of other parts from one slider."));
    registry.Add(SinglePartKind<SignalMotorPart>("SignalMotorPart", 46, BuildSignalMotor,
                                                 "Names joints for other parts to drive."));
}

}  // namespace bw
