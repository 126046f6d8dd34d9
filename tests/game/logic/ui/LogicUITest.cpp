// The logic editor's model on hand-made parts: lines drawn from an output handle to an input
// handle become connections of the right type, the view follows the graph, boxes move by the
// pointer, and the zoom stays in its range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/logic/Antenna.h"
#include "game/logic/LogicController.h"
#include "game/logic/LogicGraphScene.h"
#include "game/logic/MountedSignals.h"
#include "game/logic/ui/LogicUI.h"
#include "tests/game/logic/LogicFixture.h"

namespace bw::test {
namespace {

using CT = LogicConnectionType;

class LogicUITest : public LogicFixture {
protected:
    LogicUITest() {
        graph = BuildLogicGraph(scene);
        ui = scene.CreateObject("Logic Editor")->AddComponent<LogicUI>();
        ui->areaMin = {0, 0};
        ui->areaSize = {1000, 500};
    }

    Part* Signals(int switches, int antennas) {
        std::vector<std::shared_ptr<PartSetting>> settings;
        for (int i = 0; i < switches; ++i)
            settings.push_back(Setting("In " + std::to_string(i), PartSettingType::Switch, 0, i));
        Part* p = MakePart(switches, std::move(settings));
        for (int i = 0; i < antennas; ++i) {
            Object* a = scene.CreateObject("Antenna", p->object());
            auto* an = a->AddComponent<Antenna>();
            an->description = "Out " + std::to_string(i);
            p->partAntennas.push_back(an);
        }
        BindMountedSwitches(*p);
        return p;
    }
    static int Pid(const Part* p) { return p->partData->pid; }
    /// Draws a line from output `oid` of `out` and lets it go on input `iid` of `in`.
    bool Drag(int out, int oid, int in, int iid) {
        const LogicHandle* o = ui->FindOutputHandle(out, oid);
        const LogicHandle* i = ui->FindInputHandle(in, iid);
        EXPECT_TRUE(o && i) << out << ":" << oid << " -> " << in << ":" << iid;
        if (!o || !i) return false;
        LogicHandle input = *i;
        ui->NewOutputConnection(*o);
        bool added = ui->ReleaseHandle(input);
        EXPECT_FALSE(ui->connecting) << "the drawn line stayed";
        Frame();  // the refresh at the end of the frame
        return added;
    }

    LogicController* graph = nullptr;
    LogicUI* ui = nullptr;
};

TEST_F(LogicUITest, ADragConnectsOnceWithTheTypeItsEndsMake) {
    Part* sensor = Signals(0, 1);
    Part* motor = Signals(2, 0);
    ASSERT_TRUE(ui->AddPart(*sensor));
    ASSERT_TRUE(ui->AddPart(*motor));
    int gate = ui->AddAndOr();
    int gate2 = ui->AddAndOr();
    Frame();
    ASSERT_EQ(ui->logicPartsList.size(), 2u);
    ASSERT_EQ(ui->logicAndOrList.size(), 2u);

    struct Case {
        int out, oid, in, iid;
        CT type;
    };
    const std::vector<Case> cases = {
        {Pid(sensor), 0, Pid(motor), 1, CT::PartToPart},
        {Pid(sensor), 0, gate, 0, CT::PartToAndOr},
        {gate, 0, Pid(motor), 0, CT::AndOrToPart},
        {gate, 0, gate2, 1, CT::AndOrToAndOr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.out) + " -> " + std::to_string(c.in));
        size_t before = graph->ConnectionsList().size();
        EXPECT_TRUE(Drag(c.out, c.oid, c.in, c.iid));
        ASSERT_EQ(graph->ConnectionsList().size(), before + 1);
        auto& con = *graph->ConnectionsList().back();
        EXPECT_EQ(con.OutputPartID, c.out);
        EXPECT_EQ(con.OutputID, c.oid);
        EXPECT_EQ(con.InputPartID, c.in);
        EXPECT_EQ(con.InputID, c.iid);
        EXPECT_EQ(con.ConnectionType, c.type);
        // The same drag again adds nothing.
        EXPECT_FALSE(Drag(c.out, c.oid, c.in, c.iid));
        EXPECT_EQ(graph->ConnectionsList().size(), before + 1);
    }
    // Every connection has its line between the two handles.
    ASSERT_EQ(ui->logicConnectionsList.size(), cases.size());
    for (auto& line : ui->logicConnectionsList) EXPECT_TRUE(line.output && line.input);
}

TEST_F(LogicUITest, ReleasingOnAnInputConnectsAndOverEmptySpaceMakesNothing) {
    Part* sensor = Signals(0, 1);
    Part* motor = Signals(1, 0);
    ui->AddPart(*sensor);
    ui->AddPart(*motor);
    Frame();
    // Where the view drew the handles.
    auto* out = const_cast<LogicHandle*>(ui->FindOutputHandle(Pid(sensor), 0));
    auto* in = const_cast<LogicHandle*>(ui->FindInputHandle(Pid(motor), 0));
    ASSERT_TRUE(out && in);
    out->centre = {100, 100};
    out->radius = 8;
    in->centre = {400, 300};
    in->radius = 8;

    ui->NewOutputConnection(*out);
    EXPECT_FALSE(ui->ReleaseAt({250, 200}));
    EXPECT_FALSE(ui->connecting) << "the line stayed after letting go on nothing";
    EXPECT_TRUE(graph->ConnectionsList().empty());
    // Letting go without a line drawn does nothing either.
    EXPECT_FALSE(ui->ReleaseAt({400, 300}));
    EXPECT_TRUE(graph->ConnectionsList().empty());

    ui->NewOutputConnection(*out);
    EXPECT_TRUE(ui->ReleaseAt({405, 296}));
    EXPECT_FALSE(ui->connecting);
    ASSERT_EQ(graph->ConnectionsList().size(), 1u);
    EXPECT_EQ(graph->ConnectionsList()[0]->ConnectionType, CT::PartToPart);
}

TEST_F(LogicUITest, TheViewFollowsTheGraphAndADestroyedPartsBoxGoes) {
    Part* a = Signals(1, 1);
    Part* b = Signals(1, 0);
    ui->AddPart(*a);
    ui->AddPart(*b);
    Frame();
    ASSERT_EQ(ui->logicPartsList.size(), 2u);
    EXPECT_EQ(ui->logicPartsList[0].ourInputs.size(), 1u);
    EXPECT_EQ(ui->logicPartsList[0].ourOutputs.size(), 1u);
    EXPECT_EQ(ui->logicPartsList[0].ourOutputs[0].purposeText, "Out 0");
    // A position beyond a box's handles gives none.
    EXPECT_EQ(ui->FindOutputHandle(Pid(b), 0), nullptr);
    EXPECT_EQ(ui->FindInputHandle(Pid(a), 1), nullptr);

    // A change made elsewhere (a script) shows at the end of the frame.
    graph->AddConnection(Pid(b), 0, Pid(a), 0, CT::PartToPart);
    EXPECT_TRUE(ui->logicConnectionsList.empty());
    Frame();
    EXPECT_EQ(ui->logicConnectionsList.size(), 1u);

    // A part gone without the graph being told: its box is not rebuilt.
    int gone = Pid(b);
    scene.Destroy(b->object());
    ui->RefreshView();
    Frame();
    ASSERT_EQ(ui->logicPartsList.size(), 1u);
    EXPECT_EQ(ui->logicPartsList[0].Id(), Pid(a));
    EXPECT_EQ(ui->FindInputHandle(gone, 0), nullptr);
}

TEST_F(LogicUITest, ChoosingOrSetsTheGateAndRemovingABoxTakesItsLines) {
    Part* a = Signals(1, 1);
    ui->AddPart(*a);
    int gate = ui->AddAndOr();
    Frame();
    ui->SetDropDownValue(gate, 1);
    EXPECT_EQ(graph->GetAndOrById(gate)->Type, 1);
    ui->SetDropDownValue(gate, 0);
    EXPECT_EQ(graph->GetAndOrById(gate)->Type, 0);
    EXPECT_TRUE(Drag(Pid(a), 0, gate, 0));
    EXPECT_TRUE(Drag(gate, 0, Pid(a), 0));
    ASSERT_EQ(ui->logicAndOrList.size(), 1u);
    ui->RemoveBox(ui->logicAndOrList[0]);
    Frame();
    EXPECT_TRUE(ui->logicAndOrList.empty());
    EXPECT_TRUE(graph->ConnectionsList().empty());
    EXPECT_TRUE(ui->logicConnectionsList.empty());
}

TEST_F(LogicUITest, ABoxFollowsThePointerFromWhereItWasHeld) {
    Part* a = Signals(1, 0);
    ui->AddPart(*a);
    Frame();
    auto before = graph->PartsList()[0]->AnchoredPosition;
    LogicBoxUI& box = ui->logicPartsList[0];
    Vector2 upper = ui->AnchorToScreen(box.Anchor());
    // Held 20 px right of and 10 px under its corner, moved by (+100, -50) px.
    Vector2 at{upper.x + 20, upper.y - 10};
    ui->SetGrab(box, true, at);
    ui->DragGrabbed({at.x + 100, at.y - 50});
    ui->SetGrab(ui->logicPartsList[0], false, {at.x + 100, at.y - 50});
    auto& now = *graph->PartsList()[0]->AnchoredPosition;
    EXPECT_NEAR(now.x, LogicController::kNewBoxX + 100.f / 1000, 1e-4);
    EXPECT_NEAR(now.y, LogicController::kNewBoxY - 50.f / 500, 1e-4);
    EXPECT_FALSE(ui->logicPartsList[0].Grabbing);
    // The earlier record (shared by undo steps) stays where it was.
    EXPECT_FLOAT_EQ(before->x, LogicController::kNewBoxX);

    // Zoomed out twice as far, the same pointer move covers twice the fraction.
    ui->viewScale = 2;
    Frame();
    Vector2 u2 = ui->AnchorToScreen(ui->logicPartsList[0].Anchor());
    ui->SetGrab(ui->logicPartsList[0], true, u2);
    ui->SetGrab(ui->logicPartsList[0], false, {u2.x + 100, u2.y});
    EXPECT_NEAR(graph->PartsList()[0]->AnchoredPosition->x,
                LogicController::kNewBoxX + 300.f / 1000, 1e-4);
}

TEST_F(LogicUITest, ZoomStaysWithinOneToFour) {
    struct Case {
        float start, wheel, pinch, expected;
    };
    const std::vector<Case> cases = {
        {1, 1, 0, 1},  {1, -5, 0, 1.5f}, {3.9f, -5, 0, 4}, {2, 100, 0, 1}, {2, -100, 0, 4},
        {2, 0, 50, 1}, {2, 0, -50, 3},   {2, 0, -500, 4},  {2, 0, 0, 2},
    };
    for (const Case& c : cases) {
        ui->viewScale = c.start;
        ui->Zoom(c.wheel, c.pinch);
        EXPECT_NEAR(ui->viewScale, c.expected, 1e-4)
            << c.start << " wheel " << c.wheel << " pinch " << c.pinch;
    }
}

}  // namespace
}  // namespace bw::test
