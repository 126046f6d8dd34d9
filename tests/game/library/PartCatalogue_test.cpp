/*
 * Protects the numbers that saved projects depend on by printing the catalogue as text and
 * comparing it with a stored list. The other tests turn the catalogue into templates, using a set
 * of materials and a registry of part kinds, and check which of them can be built, are offered and
 * carry a description. They fill a local registry each time, so the outcome does not depend on
 * what else has been registered in the process.
 */
#include "game/library/PartCatalogue.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/core/PartKindRegistry.h"
#include "game/library/PartTemplates.h"
#include "game/parts/common/MaterialPrefabs.h"
#include "game/parts/simple/SimpleParts.h"

namespace bw {
namespace {

// Project files store these numbers. This list may only grow at the end: a changed line here
// means saved projects would load different parts.
constexpr const char* kGolden = R"(0|Metal Beam|Simple Objects|Part
1|Wooden Beam|Simple Objects|Part
2|Short Metal Beam|Simple Objects|Part
3|Short Wooden Beam|Simple Objects|Part
4|Long Metal Beam|Simple Objects|Part
5|Long Wooden Beam|Simple Objects|Part
6|Stone Beam|Simple Objects|Part
7|Ice Beam|Simple Objects|Part
8|Rubber Beam|Simple Objects|Part
9|Metal Block|Simple Objects|DynamicCube
10|Wooden Block|Simple Objects|DynamicCube
11|Stone Block|Simple Objects|DynamicCube
12|Ice Block|Simple Objects|DynamicCube
13|Rubber Ball|Simple Objects|Shape
14|Crate|Simple Objects|Shape
15|Triangle|Simple Objects|Shape
16|Hexagon|Simple Objects|Shape
17|Metal Ball|Simple Objects|Shape
18|Small Wheel|Wheels|Part
19|Wheel|Wheels|Part
20|Large Wheel|Wheels|Part
21|Huge Wheel|Wheels|Part
22|Metal Wheel|Wheels|Part
23|Wooden Wheel|Wheels|Part
24|Polygon|Drawing|CustomShape
25|Rectangle|Drawing|CustomShape
26|Circle|Drawing|CustomShape
27|Engine|Propulsion|Engine
28|Propeller|Propulsion|Propeller
29|Thruster|Propulsion|Thruster
30|Rocket|Propulsion|Rocket
31|Jet Engine|Propulsion|JetEngine
32|Fan|Propulsion|Fan
33|Boat Motor|Propulsion|BoatMotor
34|Balloon|Propulsion|Balloon
35|Ballast|Propulsion|Ballast
36|Parachute|Propulsion|Parachute
37|Wing|Propulsion|Wing
38|Impulse Drive|Propulsion|ImpulseDrive
39|Motor Controller|Motors|MotorController
40|Sliding Motor|Motors|SlidingMotor
41|Piston|Motors|Piston
42|Dynamic Spring|Motors|DynamicSpring
43|Spring|Motors|Spring
44|Tilt Motor|Motors|TiltMotor
45|Slider Controller|Motors|SliderController
46|Signal Motor|Motors|SignalMotorPart
47|Person|Riders And Vehicles|Person
48|Seat|Riders And Vehicles|PlayerHolder
49|Cabin|Riders And Vehicles|Cabin
50|Airplane|Riders And Vehicles|Airplane
51|Helicopter|Riders And Vehicles|Helicoptor
52|Glider|Riders And Vehicles|Glider
53|UFO|Riders And Vehicles|UFO
54|Dirt Bike|Riders And Vehicles|DirtBike
55|Bomb|Destructive|Bomb
56|Cannon|Destructive|Cannon
57|Decoupler|Destructive|DeCoupler
58|Incinerator|Destructive|Incinerator
59|Chainsaw|Destructive|Chainsaw
60|Duplicator|Destructive|Duplicator
61|Electro Magnet|Force Fields|ElectroMagnet
62|Gravity Beam|Force Fields|GravityBeam
63|Attraction Beam|Force Fields|AttractionBeam
64|Hover Pad|Force Fields|HoverPad
65|Hover Point|Force Fields|HoverPoint
66|Conveyor Belt|Force Fields|ConveyorBelt
67|Light|Utility|LightPart
68|Spray Painter|Utility|SprayPainter
69|Platform|Utility|Platform
70|Raft|Utility|Raft
71|Fuel Container|Utility|FuelContainer
72|Fuel Connector|Utility|FuelConnector
73|Liquid Pump|Utility|LiquidPump
74|Liquid Drop|Utility|LiquidBall
75|Winch|Utility|Winch
76|Switch|Switches|SwitchController
77|Inverter|Switches|SwitchInverter
78|Delay|Switches|SwitchDelay
79|Logic Switch|Switches|LogicSwitch
80|Pressure Switch|Switches|PressureSwitch
81|Pressure Plate|Sensors|PressurePlateTX
82|Altitude Sensor|Sensors|AltitudeSensor
83|Velocity Sensor|Sensors|VelocitySensor
84|Distance Switch|Sensors|DistanceSensorSwitch
85|Distance Sensor|Sensors|DistanceSensorFloat
86|Item Sensor|Sensors|ItemSensor
87|Pentagon|Simple Objects|Shape
88|Stone Ball|Simple Objects|Shape
89|Large Balloon|Propulsion|Balloon
90|Large Thruster|Propulsion|Thruster
91|Cannon Ball|Destructive|Shape
)";

TEST(PartCatalogue, NumberingNeverChanges) {
    // Each entry is written in the layout of the golden list, index|name|category|kind and a
    // newline, so the two can be compared as plain text.
    std::ostringstream now;
    for (const CatalogueEntry& e : PartCatalogue())
        now << e.index << '|' << e.name << '|' << e.category << '|' << e.kind << '\n';
    std::string golden = kGolden;
    // Appending is allowed: the golden list must be a prefix of the catalogue.
    ASSERT_GE(now.str().size(), golden.size());
    // The golden text ends with the newline after number 91, so the cut falls on a line end. An
    // added "92|..." lies beyond it and passes, while a renamed, moved or removed entry changes
    // the text before it and fails.
    EXPECT_EQ(now.str().substr(0, golden.size()), golden);
}

// The templates the library makes from the catalogue with the simple family registered.
std::vector<PartTemplate> SimpleTemplates() {
    // The family is registered before the templates are made, because whether a template can be
    // built is settled from the registry during All.
    PartKindRegistry kinds;
    RegisterSimpleParts(kinds);
    return PartTemplates::All(MaterialPrefabs::BuiltIn(), kinds);
}

TEST(PartCatalogue, FixedPointsOtherPartsRelyOn) {
    std::vector<PartTemplate> all = SimpleTemplates();
    // There is one template per catalogue entry, in the same order, which lets the checks below
    // use a catalogue number as a position in the vector.
    ASSERT_EQ(all.size(), PartCatalogue().size());
    // Tutorials point at the first category and its second button.
    EXPECT_STREQ(CatalogueCategories()[0], "Simple Objects");
    int shown = 0;
    const PartTemplate* second = nullptr;
    // The counter goes up just for enabled templates of this category, since && stops at the first
    // false condition. It equals 2 once, so later matches do not replace the pointer.
    for (const PartTemplate& t : all)
        if (t._enabled && t.category == "Simple Objects" && ++shown == 2) second = &t;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->PartName, "Wooden Beam");

    // The cannon fires number 91; it is a buildable part but never offered.
    EXPECT_TRUE(all.at(91).buildable);
    EXPECT_FALSE(all.at(91)._enabled);

    // Magnets attract material 0.
    EXPECT_EQ(MaterialPrefabs::BuiltIn().at(0).Name, "Metal");
    // Valid numbers run from 0 to size - 1. Both neighbours of that range must give null: with 92
    // entries, these are -1 and 92.
    EXPECT_EQ(FindCatalogueEntry(-1), nullptr);
    EXPECT_EQ(FindCatalogueEntry(static_cast<int>(PartCatalogue().size())), nullptr);
}

TEST(PartCatalogue, NumbersWithoutABuilderAreHiddenAndEveryCategoryIsKnown) {
    std::vector<PartTemplate> all = SimpleTemplates();
    for (const CatalogueEntry& e : PartCatalogue()) {
        const PartTemplate& t = all.at(static_cast<size_t>(e.index));
        // The rule runs one way: a template that cannot be built is neither offered nor given a
        // build function. The reverse does not hold, as number 91 can be built and is still not
        // offered.
        if (!t.buildable) {
            EXPECT_FALSE(t._enabled) << e.name;
            EXPECT_FALSE(t.tmpl.build) << e.name;
        }
        // "Drawing" is accepted without being in CatalogueCategories(); other categories must be
        // found there. One side is wrapped in std::string so that the text is compared, not the
        // addresses.
        bool known = std::string(e.category) == "Drawing";
        for (const char* c : CatalogueCategories()) known = known || std::string(c) == e.category;
        EXPECT_TRUE(known) << e.name << " in " << e.category;
    }
    // Without materials nothing can be made.
    PartKindRegistry kinds;
    RegisterSimpleParts(kinds);
    for (const PartTemplate& t : PartTemplates::All({}, kinds))
        EXPECT_FALSE(t.buildable) << t.index;
}

// Covers the three sources of a description. Number 27 has no text in the catalogue and takes the
// family's, number 0 has its own and keeps it, and number 28 has neither and stays empty.
TEST(PartCatalogue, AFamilyDescribesNumbersTheCatalogueLeftUndescribed) {
    PartKindRegistry kinds;
    // An empty builder is enough, because the templates are inspected here and not built.
    auto make = [](Object&, const PartBuildInfo&) {};
    kinds.Add({"Engine", {27}, {}, make, "Turns a wheel it is fixed to."});
    kinds.Add({"Part", {0}, {}, make, "Not the catalogue's words."});
    std::vector<PartTemplate> all = PartTemplates::All(MaterialPrefabs::BuiltIn(), kinds);
    EXPECT_EQ(all.at(27).PartDescription, "Turns a wheel it is fixed to.");
    // Registering a builder for number 27 is also what makes the library offer it.
    EXPECT_TRUE(all.at(27)._enabled);
    EXPECT_EQ(all.at(0).PartDescription, "A strong, heavy beam of steel.");
    EXPECT_EQ(all.at(28).PartDescription, "");
}

}  // namespace
}  // namespace bw
