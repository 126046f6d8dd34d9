// The logic graph on hand-made parts: connections carry antenna signals to mounted switches
// directly and through AND/OR gates, in list order, every frame; its lists keep only what exists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/logic/Antenna.h"
#include "game/logic/LogicController.h"
#include "game/logic/LogicGraphScene.h"
#include "game/logic/MountedSignals.h"
#include "tests/game/logic/LogicFixture.h"

namespace bw::test {
namespace {

using CT = LogicConnectionType;

// Each test gets a graph built into the fixture's scene. Parts and gates are named in connections
// by number, a part by its pid and a gate by its LogicId, so the helpers hand out those numbers.
class LogicControllerTest : public LogicFixture {
protected:
    LogicControllerTest() {
        graph = BuildLogicGraph(scene);
        // Counts the change reports, so a test can tell an accepted call from a refused one.
        graph->changed = [this] { ++changes; };
    }

    /// A part with `switches` inputs (settings "In 0", "In 1", ... shown by its levers) and
    /// `antennas` outputs.
    Part* Signals(int switches, int antennas) {
        std::vector<std::shared_ptr<PartSetting>> settings;
        for (int i = 0; i < switches; ++i)
            settings.push_back(Setting("In " + std::to_string(i), PartSettingType::Switch, 0, i));
        Part* p = MakePart(switches, std::move(settings));
        // An antenna's place in partAntennas is the output position that a connection names.
        for (int i = 0; i < antennas; ++i) {
            Object* a = scene.CreateObject("Antenna", p->object());
            p->partAntennas.push_back(a->AddComponent<Antenna>());
        }
        // Binding needs both the mounted switches and the settings in place, so it comes last.
        // Without it the levers would not follow the settings.
        BindMountedSwitches(*p);
        return p;
    }
    static int Pid(const Part* p) { return p->partData->pid; }
    // The part must come from Signals with more than i switches, since the setting is found by its
    // name.
    static float In(Part* p, int i = 0) {
        return p->partData->GetSetting("In " + std::to_string(i))->Value;
    }
    // Sets the antenna's output directly, in place of whatever would drive it in the game. An
    // index outside the list throws.
    static void Send(Part* p, bool on, size_t i = 0) { p->partAntennas.at(i)->sendOn = on; }
    // Type 0 is AND and 1 is OR. The type is written straight into the record that the graph
    // holds, and the returned identifier serves as an end of a connection.
    int Gate(int type) {
        auto g = graph->AddAndOr();
        g->Type = type;
        return g->LogicId;
    }
    /// Records as a project file holds them.
    static std::shared_ptr<LogicConnection> Con(int out, int outPos, int in, int inPos,
                                                bool sendOn = false, CT type = CT::PartToPart) {
        auto c = std::make_shared<LogicConnection>();
        c->OutputPartID = out;
        c->OutputID = outPos;
        c->InputPartID = in;
        c->InputID = inPos;
        c->SendOn = sendOn;
        // Several tests leave the type at PartToPart even where an end is a gate, and Inherit
        // keeps those records all the same.
        c->ConnectionType = type;
        return c;
    }
    static std::shared_ptr<LogicPartReference> Box(int pid, float x = 0.5f) {
        auto r = std::make_shared<LogicPartReference>();
        r->PartId = pid;
        r->AnchoredPosition = std::make_shared<SerializableVector2>(x, 0.5f);
        return r;
    }
    // Takes the output end first, in signal direction, while AddConnection wants the input end
    // first. A failed ASSERT leaves only this helper, not the calling test.
    void Connect(int out, int outPos, int in, int inPos, CT type) {
        ASSERT_TRUE(graph->AddConnection(in, inPos, out, outPos, type));
    }

    LogicController* graph = nullptr;
    int changes = 0;
};

// One frame is enough for the signal to reach the setting, the lever and the connection's own
// SendOn, and signals flow while paused just as in play.
TEST_F(LogicControllerTest, AnAntennaDrivesASwitchEachFrameInBothPlayStates) {
    Part* sensor = Signals(0, 1);
    Part* motor = Signals(1, 0);
    Connect(Pid(sensor), 0, Pid(motor), 0, CT::PartToPart);
    for (PlayState state : {PlayState::Pause, PlayState::Play}) {
        world->SetPlayState(state, false);
        Send(sensor, true);
        Frame();
        EXPECT_EQ(In(motor), 1) << "on the frame after the antenna turned on";
        EXPECT_TRUE(LeverOn(*Sw(motor)));
        EXPECT_TRUE(graph->ConnectionsList()[0]->SendOn);
        Send(sensor, false);
        Frame();
        EXPECT_EQ(In(motor), 0) << "and off again with it";
        EXPECT_TRUE(LeverOff(*Sw(motor)));
        EXPECT_FALSE(graph->ConnectionsList()[0]->SendOn);
    }
}

// The cases are the full truth tables of AND (type 0) and OR (type 1). A single gate is switched
// between the types, so its wiring has to survive the change.
TEST_F(LogicControllerTest, GatesCombineTwoSensors) {
    struct Case {
        int type;
        bool a, b, lamp;
    } cases[] = {
        {0, false, false, false}, {0, true, false, false},  {0, false, true, false},
        {0, true, true, true},    {1, false, false, false}, {1, true, false, true},
        {1, false, true, true},   {1, true, true, true},
    };
    Part* a = Signals(0, 1);
    Part* b = Signals(0, 1);
    Part* lamp = Signals(1, 0);
    int gate = Gate(0);
    Connect(Pid(a), 0, gate, 0, CT::PartToAndOr);
    Connect(Pid(b), 0, gate, 1, CT::PartToAndOr);
    Connect(gate, 0, Pid(lamp), 0, CT::AndOrToPart);
    for (const Case& c : cases) {
        ASSERT_TRUE(graph->SetGateType(gate, c.type));
        Send(a, c.a);
        Send(b, c.b);
        Frame();
        EXPECT_EQ(In(lamp) == 1, c.lamp) << "type " << c.type << " a " << c.a << " b " << c.b;
        EXPECT_EQ(graph->GetAndOrById(gate)->IsOn, c.lamp);
    }
    // An AND gate with a free input never turns on.
    graph->SetGateType(gate, 0);
    // The last case left b on, so the gate would turn on together with a if the removed connection
    // still counted.
    ASSERT_TRUE(graph->RemoveConnection(gate, 1, Pid(b), 0));
    Send(a, true);
    Frame();
    EXPECT_EQ(In(lamp), 0);
    // A kind other than AND and OR keeps the output as it was.
    graph->SetGateType(gate, 7);
    // The lamp was off a moment ago, so its turning on shows that the kept output is still passed
    // along to the connection behind the gate.
    graph->GetAndOrById(gate)->IsOn = true;
    Frame();
    EXPECT_EQ(In(lamp), 1);
}

TEST_F(LogicControllerTest, AChainThroughTwoGatesArrivesWhenTheWiringOrderLetsIt) {
    // Wired from the sensor onward the signal crosses both gates in one evaluation; wired from
    // the lamp backward it needs one evaluation per step of the chain.
    struct Case {
        const char* order;
        bool backward;
        int evaluations;
    } cases[] = {{"sensor first", false, 1}, {"lamp first", true, 3}};
    for (const Case& c : cases) {
        // Drops the gates and connections of the case before, so that only this case's wiring is
        // evaluated.
        graph->Clear();
        Part* sensor = Signals(0, 1);
        Part* lamp = Signals(1, 0);
        int a = Gate(1), b = Gate(1);
        struct Wire {
            int out, in, inPos;
            CT type;
        };
        std::vector<Wire> wires = {{Pid(sensor), a, 0, CT::PartToAndOr},
                                   {a, b, 0, CT::AndOrToAndOr},
                                   {b, Pid(lamp), 0, CT::AndOrToPart}};
        // Connections are evaluated in list order. Backward, the first evaluation reaches only
        // gate a, because the two later steps of the chain were handled before it. The second
        // evaluation reaches gate b and the third the lamp.
        if (c.backward) std::reverse(wires.begin(), wires.end());
        for (const Wire& w : wires) Connect(w.out, 0, w.in, w.inPos, w.type);
        graph->Evaluate();  // settles: everything off
        ASSERT_EQ(In(lamp), 0) << c.order;
        Send(sensor, true);
        int n = 0;
        // The limit of 10 ends the loop if the signal never arrives, and the comparison below then
        // fails.
        while (In(lamp) != 1 && n < 10) {
            graph->Evaluate();
            ++n;
        }
        EXPECT_EQ(n, c.evaluations) << c.order;
    }
}

// Connections into the same gate input overwrite each other and are not combined. With the first
// antenna on and the second off, the later connection leaves the input off. With the states
// swapped it leaves the input on, so the lamp follows the second antenna both times.
TEST_F(LogicControllerTest, TheLastConnectionIntoAGateInputWins) {
    Part* first = Signals(0, 1);
    Part* second = Signals(0, 1);
    Part* lamp = Signals(1, 0);
    int gate = Gate(1);
    Connect(Pid(first), 0, gate, 0, CT::PartToAndOr);
    Connect(Pid(second), 0, gate, 0, CT::PartToAndOr);
    Connect(gate, 0, Pid(lamp), 0, CT::AndOrToPart);
    Send(first, true);
    Frame();
    EXPECT_EQ(In(lamp), 0);
    Send(second, true);
    Send(first, false);
    Frame();
    EXPECT_EQ(In(lamp), 1);
}

TEST_F(LogicControllerTest, ConnectionsAreAddedOnceAndOnlyBetweenThingsThatExist) {
    Part* sensor = Signals(0, 1);
    Part* motor = Signals(1, 0);
    int gate = Gate(0);
    // Reset after the set-up, so that only the calls below are counted.
    changes = 0;
    EXPECT_TRUE(graph->AddConnection(Pid(motor), 0, Pid(sensor), 0, CT::PartToPart));
    EXPECT_FALSE(graph->AddConnection(Pid(motor), 0, Pid(sensor), 0, CT::PartToPart));
    EXPECT_EQ(graph->ConnectionsList().size(), 1u);
    EXPECT_TRUE(graph->IsConnectionAdded(Pid(motor), 0, Pid(sensor), 0));
    // Ends that name nothing in the world.
    EXPECT_FALSE(graph->AddConnection(123456789, 0, Pid(sensor), 0, CT::PartToPart));
    EXPECT_FALSE(graph->AddConnection(gate, 0, 587654321, 0, CT::AndOrToAndOr));
    EXPECT_EQ(graph->ConnectionsList().size(), 1u);
    // Four additions were tried and one succeeded. A refused one reports no change.
    EXPECT_EQ(changes, 1);

    // Removal by the four numbers takes the last match; by the record that very one.
    EXPECT_TRUE(graph->AddConnection(gate, 1, Pid(sensor), 0, CT::PartToAndOr));
    // The connection enters input 1 of the gate, so naming input 0 matches nothing.
    EXPECT_FALSE(graph->RemoveConnection(gate, 0, Pid(sensor), 0));
    EXPECT_TRUE(graph->RemoveConnection(gate, 1, Pid(sensor), 0));
    // This shared pointer keeps the record alive after its removal, so the second call gets a
    // valid address that is simply no longer in the list.
    auto con = graph->ConnectionsList()[0];
    EXPECT_TRUE(graph->RemoveConnection(con.get()));
    EXPECT_FALSE(graph->RemoveConnection(con.get()));
    EXPECT_TRUE(graph->ConnectionsList().empty());

    // One box per part, and only for parts with a switch or an antenna.
    EXPECT_TRUE(graph->AddPart(*sensor));
    EXPECT_FALSE(graph->AddPart(*sensor));
    EXPECT_TRUE(graph->IsPartAdded(*sensor));
    Part* plain = Signals(0, 0);
    EXPECT_FALSE(graph->AddPart(*plain));
    ASSERT_EQ(graph->PartsList().size(), 1u);
    EXPECT_EQ(graph->PartsList()[0]->AnchoredPosition->x, LogicController::kNewBoxX);
    EXPECT_EQ(graph->PartsList()[0]->AnchoredPosition->y, LogicController::kNewBoxY);
    auto g = graph->GetAndOrById(gate);
    ASSERT_TRUE(g);
    // Integer division leaves the leading digit of a nine-digit number, so gate identifiers lie
    // between 500000000 and 599999999.
    EXPECT_EQ(g->LogicId / 100000000, 5) << "an AndOr identifier";
    EXPECT_FALSE(graph->GetAndOrById(gate + 1));
}

// Connections are matched by pid at both ends, so a part without a box is covered too. The lists
// are checked right after DoDestroy, before a frame runs.
TEST_F(LogicControllerTest, ADestroyedPartTakesEveryConnectionNamingIt) {
    Part* sensor = Signals(0, 1);
    Part* lamp = Signals(1, 0);
    Part* other = Signals(1, 1);
    int a = Gate(1), b = Gate(1);
    LogicData data;
    data.PartReferences = {Box(Pid(lamp)), Box(Pid(other))};  // the sensor has no box
    data.AndOrReferences = {graph->GetAndOrById(a), graph->GetAndOrById(b)};
    data.Connections = {Con(Pid(sensor), 0, a, 0), Con(a, 0, b, 0), Con(b, 0, Pid(lamp), 0),
                        Con(Pid(sensor), 0, Pid(other), 0), Con(Pid(other), 0, a, 1)};
    graph->Inherit(data);
    ASSERT_EQ(graph->ConnectionsList().size(), 5u);

    // Takes the first and the fourth connection, the only two that start at the sensor.
    sensor->DoDestroy();
    auto& left = graph->ConnectionsList();
    ASSERT_EQ(left.size(), 3u) << "both of the sensor's connections go, boxed or not";
    EXPECT_EQ(left[0]->OutputPartID, a);
    EXPECT_EQ(left[1]->OutputPartID, b);
    EXPECT_EQ(left[2]->OutputPartID, Pid(other));

    // Takes its one remaining connection, into input 1 of gate a, and its box as well.
    other->DoDestroy();
    ASSERT_EQ(graph->ConnectionsList().size(), 2u) << "gate to gate and gate to lamp stay";
    ASSERT_EQ(graph->PartsList().size(), 1u);
    EXPECT_EQ(graph->PartsList()[0]->PartId, Pid(lamp));
    ASSERT_EQ(graph->AndOrList().size(), 2u);
    Frame(2);

    // A part that goes without telling the graph still takes its connections along.
    int lampPid = Pid(lamp);
    // Destroying the object directly skips DoDestroy, so the graph needs frames to notice. The pid
    // is read beforehand because the part goes with its object.
    scene.Destroy(lamp->object());
    Frame(2);
    for (auto& c : graph->ConnectionsList()) EXPECT_NE(c->InputPartID, lampPid);
    // What remains is the connection from gate a to gate b.
    EXPECT_EQ(graph->ConnectionsList().size(), 1u);
}

TEST_F(LogicControllerTest, PositionsAPartDoesNotHaveCarryAndForceNothing) {
    Part* sensor = Signals(0, 1);
    Part* lamp = Signals(1, 0);
    int gate = Gate(1);
    LogicData data;
    data.AndOrReferences = {graph->GetAndOrById(gate)};
    data.Connections = {Con(Pid(sensor), 0, Pid(lamp), 3),   // no switch 3
                        Con(Pid(sensor), 4, gate, 0, true),  // no antenna 4
                        Con(Pid(sensor), 0, gate, 2),        // gates have inputs 0 and 1
                        Con(Pid(sensor), 0, Pid(lamp), -1)};
    graph->Inherit(data);
    // Inherit asks whether the parts and gates exist, not whether they have the position named, so
    // all four records stay.
    ASSERT_EQ(graph->ConnectionsList().size(), 4u);
    EXPECT_TRUE(graph->ConnectionsList()[1]->SendOn) << "kept as stored until evaluated";
    // Neither 0 nor 1, so a forced write in either direction would show.
    lamp->partData->GetSetting("In 0")->Value = 0.5f;
    Send(sensor, true);
    Frame(3);
    EXPECT_EQ(In(lamp), 0.5f) << "never forced";
    // Evaluation finds no antenna at position 4, so the stored signal gives way to off.
    EXPECT_FALSE(graph->ConnectionsList()[1]->SendOn);
    // The sensor is on, but its connection names input 2 of the gate and reaches neither input, so
    // even an OR gate stays off.
    EXPECT_FALSE(graph->EvaluateGate(*graph->GetAndOrById(gate)));
}

TEST_F(LogicControllerTest, InheritTakesCopiesOfWhatExistsInOrder) {
    Part* sensor = Signals(0, 1);
    Part* lamp = Signals(1, 0);
    Part* plain = Signals(0, 0);
    auto gate = [](int id, int type) {
        auto g = std::make_shared<LogicAndOrReference>();
        g->LogicId = id;
        g->Type = type;
        return g;
    };
    auto con = [](int out, int in, bool sendOn) { return Con(out, 0, in, 0, sendOn); };
    const int g1 = 512345678, g2 = 523456781, missing = 187654321;
    LogicData data;
    // Only the first sensor box and the lamp's box survive. The null entry, the unknown pid, the
    // part without switch or antenna and the second sensor box are dropped.
    data.PartReferences = {Box(Pid(sensor), 0.1f), nullptr,
                           Box(missing, 0.2f),     Box(Pid(plain), 0.3f),
                           Box(Pid(lamp), 0.4f),   Box(Pid(sensor), 0.9f)};
    // The second record with the identifier g1 is dropped, so that gate keeps type 1 from the
    // first.
    data.AndOrReferences = {gate(g1, 1), nullptr, gate(g2, 0), gate(g1, 0)};
    // Three of the seven entries survive: sensor to g1, g1 to g2 and g2 to the lamp. The null
    // entry, the two that name the missing part and the repeated first connection are dropped.
    data.Connections = {con(Pid(sensor), g1, true), nullptr,
                        con(missing, g1, false),    con(g1, g2, false),
                        con(g2, missing, false),    con(g2, Pid(lamp), false),
                        con(Pid(sensor), g1, false)};
    graph->AddAndOr();  // replaced wholesale
    graph->Inherit(data);

    ASSERT_EQ(graph->PartsList().size(), 2u);
    EXPECT_EQ(graph->PartsList()[0]->PartId, Pid(sensor));
    EXPECT_EQ(graph->PartsList()[0]->AnchoredPosition->x, 0.1f) << "the first box of a part";
    EXPECT_EQ(graph->PartsList()[1]->PartId, Pid(lamp));
    // Distinct records mean that later changes in the graph leave the data it was given alone.
    EXPECT_NE(graph->PartsList()[0], data.PartReferences[0]) << "a copy";
    ASSERT_EQ(graph->AndOrList().size(), 2u);
    EXPECT_EQ(graph->AndOrList()[0]->LogicId, g1);
    EXPECT_EQ(graph->AndOrList()[0]->Type, 1);
    EXPECT_EQ(graph->AndOrList()[1]->LogicId, g2);
    EXPECT_TRUE(graph->AndOrList()[1]->AnchoredPosition) << "a box position even when absent";
    auto& cons = graph->ConnectionsList();
    ASSERT_EQ(cons.size(), 3u);
    EXPECT_EQ(cons[0]->OutputPartID, Pid(sensor));
    EXPECT_TRUE(cons[0]->SendOn) << "the signal as stored";
    EXPECT_EQ(cons[1]->OutputPartID, g1);
    EXPECT_EQ(cons[2]->InputPartID, Pid(lamp));
    EXPECT_NE(cons[0], data.Connections[0]);
}

TEST_F(LogicControllerTest, RemovingABoxOrAGateTakesItsConnections) {
    Part* sensor = Signals(0, 1);
    Part* lamp = Signals(1, 0);
    int a = Gate(1), b = Gate(1);
    Connect(Pid(sensor), 0, a, 0, CT::PartToAndOr);
    Connect(a, 0, b, 0, CT::AndOrToAndOr);
    Connect(b, 0, Pid(lamp), 0, CT::AndOrToPart);
    Connect(Pid(sensor), 0, Pid(lamp), 0, CT::PartToPart);
    ASSERT_TRUE(graph->AddPart(*sensor));
    ASSERT_TRUE(graph->AddPart(*lamp));

    // Takes the connections on both sides of gate a, which leaves b to the lamp and the sensor to
    // the lamp.
    EXPECT_TRUE(graph->RemoveReference(graph->GetAndOrById(a).get()));
    EXPECT_FALSE(graph->GetAndOrById(a));
    ASSERT_EQ(graph->ConnectionsList().size(), 2u);
    // Only the box goes and the part stays in the world, yet its connections are removed with the
    // box.
    EXPECT_TRUE(graph->RemoveReference(graph->PartsList()[0].get()));  // the sensor's box
    ASSERT_EQ(graph->ConnectionsList().size(), 1u);
    EXPECT_EQ(graph->ConnectionsList()[0]->OutputPartID, b);
    // The cast chooses the overload, since a bare nullptr would fit the pointer types of both
    // boxes and gates.
    EXPECT_FALSE(graph->RemoveReference(static_cast<const LogicPartReference*>(nullptr)));
    Frame();  // evaluation after removals reads no stale link
    EXPECT_EQ(graph->AndOrList().size(), 1u);
}

TEST_F(LogicControllerTest, ClearingTheWorldEmptiesTheGraph) {
    Part* sensor = Signals(0, 1);
    int gate = Gate(0);
    Connect(Pid(sensor), 0, gate, 0, CT::PartToAndOr);
    graph->AddPart(*sensor);
    // The lists are checked without a frame in between, so clearing has to empty them at once.
    world->ClearConfirmed();
    EXPECT_TRUE(graph->PartsList().empty());
    EXPECT_TRUE(graph->AndOrList().empty());
    EXPECT_TRUE(graph->ConnectionsList().empty());
}

TEST_F(LogicControllerTest, MovingABoxLeavesEarlierCopiesWhereTheyWere) {
    Part* sensor = Signals(0, 1);
    graph->AddPart(*sensor);
    auto kept = graph->PartsList()[0]->MakeCopy();  // as an undo step holds it
    // Positions are held through shared pointers, so a move must not write into a position that an
    // earlier copy still reads.
    LogicController::UpdatePosition(*graph->PartsList()[0], 0.5f, 0.25f);
    EXPECT_EQ(graph->PartsList()[0]->AnchoredPosition->x, 0.5f);
    EXPECT_EQ(kept->AnchoredPosition->x, LogicController::kNewBoxX);
}

}  // namespace
}  // namespace bw::test
