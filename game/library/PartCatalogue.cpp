/*
 * Holds the fixed table that gives each library part its number, name, category, class and
 * description, and answers lookups in it. Small constexpr helpers fill in the fields that a group
 * of entries shares, and a static_assert stops the build when an entry's index differs from its
 * position. That equality lets FindCatalogueEntry use the number directly as an array position.
 * The table and its strings have static storage, so the spans and pointers handed out stay valid
 * for the whole run.
 */
#include "game/library/PartCatalogue.h"

#include <array>

namespace bw {

namespace {

// PartsLibrary::BuildFromCatalogue sorts templates into folders by comparing category text. Using
// one constant both in the entries and in kCategories keeps the two spellings equal; a mismatch
// would leave a part without a folder.
constexpr const char* kSimple = "Simple Objects";
constexpr const char* kWheels = "Wheels";
constexpr const char* kPropulsion = "Propulsion";
constexpr const char* kMotors = "Motors";
constexpr const char* kRiders = "Riders And Vehicles";
constexpr const char* kDestructive = "Destructive";
constexpr const char* kFields = "Force Fields";
constexpr const char* kSwitches = "Switches";
constexpr const char* kSensors = "Sensors";
constexpr const char* kUtility = "Utility";
constexpr const char* kDrawing = "Drawing";  // placed by the drawing tools, never listed

// One folder is made per name, in this order. A template whose category is missing here, as with
// kDrawing, lands in no folder but can still be found by number. The size is written out: an
// eleventh name does not compile until it is raised, and taking a name out without lowering it
// would leave a null pointer at the end, which BuildFromCatalogue would assign to a std::string.
constexpr std::array<const char*, 10> kCategories = {kSimple,  kWheels,      kPropulsion, kMotors,
                                                     kRiders,  kDestructive, kFields,     kSwitches,
                                                     kSensors, kUtility};

// Beams carry the same kind, "Part", as wheels. PartTemplates::Make passes the index along with
// the kind when it looks for a builder, so the number is there to tell them apart.
constexpr CatalogueEntry Beam(int i, const char* name, const char* d) {
    return {i, name, kSimple, "Part", true, d};
}
constexpr CatalogueEntry Block(int i, const char* name, const char* d) {
    return {i, name, kSimple, "DynamicCube", true, d};
}
// Sets `listed` to true, so an entry of kind "Shape" that must stay out of the library, such as
// the cannon ball, is written out in full instead.
constexpr CatalogueEntry Shp(int i, const char* name, const char* d) {
    return {i, name, kSimple, "Shape", true, d};
}
constexpr CatalogueEntry Wheel(int i, const char* name, const char* d) {
    return {i, name, kWheels, "Part", true, d};
}
// A number of a class that no builder may make yet: reserved until its family registers it.
constexpr CatalogueEntry Later(int i, const char* name, const char* cat, const char* kind,
                               bool listed = true) {
    // The empty description is a signal: PartTemplates::Make replaces it with the text registered
    // with the kind, if there is one. `listed` may be true from the start, because Make offers a
    // part only when it is also buildable; registering a builder is then enough to make the entry
    // appear.
    return {i, name, cat, kind, listed, ""};
}

// APPEND ONLY. Project files store these numbers; never reorder, remove or reuse one.
constexpr std::array kEntries = {
    Beam(0, "Metal Beam", "A strong, heavy beam of steel."),
    Beam(1, "Wooden Beam", "A light beam of wood. It floats."),
    Beam(2, "Short Metal Beam", "A short beam of steel."),
    Beam(3, "Short Wooden Beam", "A short beam of wood."),
    Beam(4, "Long Metal Beam", "A long beam of steel."),
    Beam(5, "Long Wooden Beam", "A long beam of wood."),
    Beam(6, "Stone Beam", "A heavy slab of stone."),
    Beam(7, "Ice Beam", "A slippery beam of ice."),
    Beam(8, "Rubber Beam", "A grippy, bouncy beam of rubber."),
    Block(9, "Metal Block", "A block of steel; set its length, thickness and width."),
    Block(10, "Wooden Block", "A block of wood; set its length, thickness and width."),
    Block(11, "Stone Block", "A block of stone; set its length, thickness and width."),
    Block(12, "Ice Block", "A block of ice; set its length, thickness and width."),
    Shp(13, "Rubber Ball", "A bouncy ball; set its size."),
    Shp(14, "Crate", "A wooden crate; set its size."),
    Shp(15, "Triangle", "A steel triangle; set its size."),
    Shp(16, "Hexagon", "A steel hexagon; set its size."),
    Shp(17, "Metal Ball", "A heavy steel ball; set its size."),
    Wheel(18, "Small Wheel", "A small rubber wheel. Wheel it to a frame."),
    Wheel(19, "Wheel", "A rubber wheel. Wheel it to a frame."),
    Wheel(20, "Large Wheel", "A large rubber wheel."),
    Wheel(21, "Huge Wheel", "A huge rubber wheel."),
    Wheel(22, "Metal Wheel", "A steel wheel; hard and heavy."),
    Wheel(23, "Wooden Wheel", "A light wooden wheel."),
    Later(24, "Polygon", kDrawing, "CustomShape", false),
    Later(25, "Rectangle", kDrawing, "CustomShape", false),
    Later(26, "Circle", kDrawing, "CustomShape", false),
    Later(27, "Engine", kPropulsion, "Engine"),
    Later(28, "Propeller", kPropulsion, "Propeller"),
    Later(29, "Thruster", kPropulsion, "Thruster"),
    Later(30, "Rocket", kPropulsion, "Rocket"),
    Later(31, "Jet Engine", kPropulsion, "JetEngine"),
    Later(32, "Fan", kPropulsion, "Fan"),
    Later(33, "Boat Motor", kPropulsion, "BoatMotor"),
    Later(34, "Balloon", kPropulsion, "Balloon"),
    Later(35, "Ballast", kPropulsion, "Ballast"),
    Later(36, "Parachute", kPropulsion, "Parachute"),
    Later(37, "Wing", kPropulsion, "Wing"),
    Later(38, "Impulse Drive", kPropulsion, "ImpulseDrive"),
    Later(39, "Motor Controller", kMotors, "MotorController"),
    Later(40, "Sliding Motor", kMotors, "SlidingMotor"),
    Later(41, "Piston", kMotors, "Piston"),
    Later(42, "Dynamic Spring", kMotors, "DynamicSpring"),
    Later(43, "Spring", kMotors, "Spring"),
    Later(44, "Tilt Motor", kMotors, "TiltMotor"),
    Later(45, "Slider Controller", kMotors, "SliderController"),
    Later(46, "Signal Motor", kMotors, "SignalMotorPart"),
    Later(47, "Person", kRiders, "Person"),
    Later(48, "Seat", kRiders, "PlayerHolder"),
    Later(49, "Cabin", kRiders, "Cabin"),
    Later(50, "Airplane", kRiders, "Airplane"),
    Later(51, "Helicopter", kRiders, "Helicoptor"),
    Later(52, "Glider", kRiders, "Glider"),
    Later(53, "UFO", kRiders, "UFO"),
    Later(54, "Dirt Bike", kRiders, "DirtBike"),
    Later(55, "Bomb", kDestructive, "Bomb"),
    Later(56, "Cannon", kDestructive, "Cannon"),
    Later(57, "Decoupler", kDestructive, "DeCoupler"),
    Later(58, "Incinerator", kDestructive, "Incinerator"),
    Later(59, "Chainsaw", kDestructive, "Chainsaw"),
    Later(60, "Duplicator", kDestructive, "Duplicator"),
    Later(61, "Electro Magnet", kFields, "ElectroMagnet"),
    Later(62, "Gravity Beam", kFields, "GravityBeam"),
    Later(63, "Attraction Beam", kFields, "AttractionBeam"),
    Later(64, "Hover Pad", kFields, "HoverPad"),
    Later(65, "Hover Point", kFields, "HoverPoint"),
    Later(66, "Conveyor Belt", kFields, "ConveyorBelt"),
    Later(67, "Light", kUtility, "LightPart"),
    Later(68, "Spray Painter", kUtility, "SprayPainter"),
    Later(69, "Platform", kUtility, "Platform"),
    Later(70, "Raft", kUtility, "Raft"),
    Later(71, "Fuel Container", kUtility, "FuelContainer"),
    Later(72, "Fuel Connector", kUtility, "FuelConnector"),
    Later(73, "Liquid Pump", kUtility, "LiquidPump"),
    Later(74, "Liquid Drop", kUtility, "LiquidBall", false),
    Later(75, "Winch", kUtility, "Winch"),
    Later(76, "Switch", kSwitches, "SwitchController"),
    Later(77, "Inverter", kSwitches, "SwitchInverter"),
    Later(78, "Delay", kSwitches, "SwitchDelay"),
    Later(79, "Logic Switch", kSwitches, "LogicSwitch"),
    Later(80, "Pressure Switch", kSwitches, "PressureSwitch"),
    Later(81, "Pressure Plate", kSensors, "PressurePlateTX"),
    Later(82, "Altitude Sensor", kSensors, "AltitudeSensor"),
    Later(83, "Velocity Sensor", kSensors, "VelocitySensor"),
    Later(84, "Distance Switch", kSensors, "DistanceSensorSwitch"),
    // Built so that projects carrying it keep it, but it reports nothing: not offered.
    Later(85, "Distance Sensor", kSensors, "DistanceSensorFloat", false),
    Later(86, "Item Sensor", kSensors, "ItemSensor"),
    Shp(87, "Pentagon", "A steel pentagon; set its size."),
    Shp(88, "Stone Ball", "A heavy stone ball; set its size."),
    Later(89, "Large Balloon", kPropulsion, "Balloon"),
    Later(90, "Large Thruster", kPropulsion, "Thruster"),
    // The cannon's projectile: an ordinary part, made by the cannon and never listed.
    CatalogueEntry{91, "Cannon Ball", kDestructive, "Shape", false, "A cannon's projectile."},
};

// Compares each entry's number with its position: the entry at position 5 must carry index 5. This
// catches an entry that is inserted, moved or dropped in the middle, since the numbers after it no
// longer fit. It cannot notice that the last entry was removed or that two entries swapped their
// names and kinds, so those parts of the append-only rule are up to whoever edits the table.
constexpr bool NumberedInOrder() {
    for (size_t i = 0; i < kEntries.size(); ++i)
        if (kEntries[i].index != static_cast<int>(i)) return false;
    return true;
}
// Evaluated by the compiler, which is why the table and its helpers must all stay constexpr.
static_assert(NumberedInOrder(), "catalogue entry i must have index i");

}  // namespace

// PartTemplates::All walks this span from front to back, so its templates come out in index order
// too, and PartsLibrary::GetPrefab can treat a part number as a vector position.
std::span<const CatalogueEntry> PartCatalogue() { return kEntries; }

const CatalogueEntry* FindCatalogueEntry(int index) {
    // With entries 0 to 91 in the table, -1 and 92 both give null. Casting the size to int keeps
    // the comparison signed, and the bounds follow the table when entries are appended.
    if (index < 0 || index >= static_cast<int>(kEntries.size())) return nullptr;
    // Points into the static table, so the caller must not free it and may keep it.
    return &kEntries[static_cast<size_t>(index)];
}

// The order of this span becomes the order of the folders on the library's root page.
std::span<const char* const> CatalogueCategories() { return kCategories; }

}  // namespace bw
