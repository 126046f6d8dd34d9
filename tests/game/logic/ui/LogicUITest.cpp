// The logic editor's model on hand-made parts: lines drawn from an output handle to an input
// handle become connections of the right type, the view follows the graph, boxes move by the
// pointer, and the zoom stays in its range.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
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

    LogicBoxUI& BoxOf(int id) {
        for (auto* list : {&ui->logicPartsList, &ui->logicAndOrList})
            for (auto& b : *list)
                if (b.Id() == id) return b;
        ADD_FAILURE() << "no box for " << id;
        return ui->logicPartsList.front();
    }
    static std::pair<float, float> At(const LogicBoxUI& b) { return {b.Anchor().x, b.Anchor().y}; }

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

TEST_F(LogicUITest, NewBoxesTakeFreePlacesAndAFreedPlaceIsTakenAgain) {
    // Boxes added in one frame (before any refresh), some straight through the graph as a script
    // does, and gates among them never share a place.
    std::vector<Part*> parts;
    for (int i = 0; i < 5; ++i) {
        parts.push_back(Signals(1, 1));
        ASSERT_TRUE(i % 2 ? graph->AddPart(*parts.back()) : ui->AddPart(*parts.back()));
    }
    int gate = ui->AddAndOr();
    Frame();
    // No two boxes' rooms overlap (in pixels of the 1000 x 500 area), and each row fits across.
    std::vector<Vector2> corners;
    for (Part* p : parts) corners.push_back(BoxOf(Pid(p)).Anchor());
    corners.push_back(BoxOf(gate).Anchor());
    for (size_t i = 0; i < corners.size(); ++i) {
        EXPECT_LE(corners[i].x * 1000 + ui->cellSize.x * LogicUI::kBoxShare, 1000 + 1e-2f)
            << "box " << i << " sticks out";
        for (size_t j = 0; j < i; ++j)
            EXPECT_TRUE(std::abs(corners[i].x - corners[j].x) * 1000 >= ui->cellSize.x - 1e-2f ||
                        std::abs(corners[i].y - corners[j].y) * 500 >= ui->cellSize.y - 1e-2f)
                << "boxes " << j << " and " << i << " overlap";
    }
    // The first goes to the upper left; later ones fill rows going down.
    EXPECT_FLOAT_EQ(corners[0].x, LogicController::kNewBoxX);
    EXPECT_FLOAT_EQ(corners[0].y, LogicController::kNewBoxY);
    EXPECT_LT(corners.back().y, LogicController::kNewBoxY);

    // The second box moved away leaves its place to the next new box.
    auto freed = At(BoxOf(Pid(parts[1])));
    LogicController::UpdatePosition(*BoxOf(Pid(parts[1])).partReference, 0.4f, -1.5f);
    Part* late = Signals(0, 1);
    ASSERT_TRUE(ui->AddPart(*late));
    Frame();
    EXPECT_EQ(At(BoxOf(Pid(late))), freed);
    // A part that already has a box keeps it where it is.
    auto kept = At(BoxOf(Pid(parts[2])));
    EXPECT_FALSE(ui->AddPart(*parts[2]));
    Frame();
    EXPECT_EQ(At(BoxOf(Pid(parts[2]))), kept);
}

TEST_F(LogicUITest, DeleteButtonsHideTogetherAndShowPerBoxWithItsLines) {
    Part* a = Signals(1, 1);
    Part* b = Signals(1, 1);
    Part* c = Signals(1, 0);
    for (Part* p : {a, b, c}) ui->AddPart(*p);
    Frame();
    ASSERT_TRUE(Drag(Pid(a), 0, Pid(b), 0));
    ASSERT_TRUE(Drag(Pid(b), 0, Pid(c), 0));
    auto lineShown = [&](int out, int in) {
        for (auto& l : ui->logicConnectionsList)
            if (l.connection->OutputPartID == out && l.connection->InputPartID == in)
                return l.deleteShown;
        ADD_FAILURE() << "no line " << out << " -> " << in;
        return false;
    };
    // After a refresh every delete button shows.
    EXPECT_TRUE(BoxOf(Pid(a)).deleteShown && BoxOf(Pid(c)).deleteShown);
    EXPECT_TRUE(lineShown(Pid(a), Pid(b)) && lineShown(Pid(b), Pid(c)));

    ui->HideDeletes();
    for (Part* p : {a, b, c}) EXPECT_FALSE(BoxOf(Pid(p)).deleteShown);
    EXPECT_FALSE(lineShown(Pid(a), Pid(b)) || lineShown(Pid(b), Pid(c)));

    // Showing c's: its own and the line into it, nothing else.
    ui->ShowDelete(BoxOf(Pid(c)), true);
    EXPECT_TRUE(BoxOf(Pid(c)).deleteShown);
    EXPECT_TRUE(lineShown(Pid(b), Pid(c)));
    EXPECT_FALSE(lineShown(Pid(a), Pid(b)));
    EXPECT_FALSE(BoxOf(Pid(a)).deleteShown || BoxOf(Pid(b)).deleteShown);

    // The next change of the graph shows them all again.
    ui->RefreshView();
    Frame();
    EXPECT_TRUE(BoxOf(Pid(a)).deleteShown && lineShown(Pid(a), Pid(b)));
}

TEST_F(LogicUITest, ZoomingAboutThePointerKeepsWhatIsUnderIt) {
    struct Case {
        float start, wheel, pinch, expected;
    };
    // Zooming out, in, clamped at either end and by a pinch; the pointer off the area's corner.
    const std::vector<Case> cases = {
        {1, -10, 0, 2}, {2, 5, 0, 1.5f}, {1.2f, 8, 0, 1}, {3.5f, -20, 0, 4}, {2, 0, -50, 3},
    };
    const Vector2 pointer{620, 180};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        ui->viewScale = c.start;
        ui->pan = {35, -12};
        Vector2 held = ui->ScreenToAnchor(pointer);
        ui->ZoomAt(c.wheel, c.pinch, pointer);
        EXPECT_NEAR(ui->viewScale, c.expected, 1e-4);
        Vector2 now = ui->AnchorToScreen(held);
        EXPECT_NEAR(now.x, pointer.x, 1e-2);
        EXPECT_NEAR(now.y, pointer.y, 1e-2);
    }
}

TEST_F(LogicUITest, OpeningForAPartGivesItABoxOnlyWhenItHasSignals) {
    Part* sensor = Signals(0, 1);
    Part* plain = Signals(0, 0);
    ui->OpenFor(*plain);
    Frame();
    EXPECT_TRUE(ui->shown());
    EXPECT_TRUE(graph->PartsList().empty());
    ui->Close();
    ui->OpenFor(*sensor);
    Frame();
    EXPECT_TRUE(ui->shown());
    ASSERT_EQ(ui->logicPartsList.size(), 1u);
    EXPECT_EQ(ui->logicPartsList[0].Id(), Pid(sensor));
    // Opened again for it, it keeps its one box.
    ui->Close();
    ui->OpenFor(*sensor);
    Frame();
    EXPECT_EQ(graph->PartsList().size(), 1u);
}

}  // namespace
}  // namespace bw::test
