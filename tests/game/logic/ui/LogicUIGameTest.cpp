// The logic editor in the whole game, laid out as in the window: opened from a part's settings
// panel (not offered for parts without inputs or outputs), lines drawn with the pointer as undo
// steps, and boxes going with the parts the player deletes (and coming back on Undo).
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/HeadlessFrontend.h"
#include "engine/input/Input.h"
#include "game/logic/LogicController.h"
#include "game/logic/ui/LogicUI.h"
#include "tests/support/GameHarness.h"

namespace bw {
namespace {

class LogicUIGame : public ::testing::Test {
protected:
    LogicUIGame() {
        Input::Reset();
        // The interface is laid out as in the window, so the pointer finds the handles.
        game.app.frontend = std::make_unique<HeadlessFrontend>();
        game.Frames(2);
    }
    ~LogicUIGame() override { Input::Reset(); }
    void Run(const std::string& code) {
        Status s = game.Run(code);
        ASSERT_TRUE(s) << code << ": " << s.error;
    }
    bool Try(const std::string& code) { return static_cast<bool>(game.Run(code)); }

    test::GameHarness game;
};

TEST_F(LogicUIGame, ThePartsSettingsPanelOpensTheEditorWithThePartInIt) {
    // A switch (inputs and an output) and a block (neither), far apart. A tap on the switch's
    // plate, left of its lever, picks it.
    Run("sw = add_part(76, 0, 200) block = add_part(10, 6, 200) frames(2)");
    Run("tap(6, 200) frames(2) assert(selected() == block)");
    EXPECT_FALSE(Try("press('Part Logic')")) << "a part without signals offers the editor";
    Run("tap(-0.38, 200) frames(2) assert(selected() == sw) press('Part Logic') frames(2)");
    LogicUI* ui = LogicUI::instance;
    ASSERT_TRUE(ui);
    EXPECT_TRUE(ui->shown());
    ASSERT_EQ(ui->logicPartsList.size(), 1u);
    Run("assert(logic_view().boxes[1].id == sw)");
    // Pressed again later, the part keeps its one box.
    Run("logic_open(false) frames(1) tap(-0.38, 200) frames(2) press('Part Logic') frames(2)");
    EXPECT_EQ(LogicController::instance->PartsList().size(), 1u);
    EXPECT_TRUE(ui->shown());
}

TEST_F(LogicUIGame, ALineDrawnWithThePointerIsOneUndoStepAndADeletedPartsBoxGoes) {
    Run("a = add_part(76, 0, 200) b = add_part(29, 4, 200) frames(2)");
    Run("logic_open() logic_add_part(a) logic_add_part(b) frames(3)");
    // Added by the script, the two boxes still sit side by side.
    Run("local v = logic_view() assert(v.boxes[1].left ~= v.boxes[2].left or "
        "v.boxes[1].bottom ~= v.boxes[2].bottom, 'the boxes pile up')");
    // Held on the switch's output, let go on the thruster's input, twice.
    const char* drag = R"(
        local o, i = control_rect('Logic Output ' .. a .. ' 0'), control_rect('Logic Input ' .. b .. ' 0')
        pointer_down(o.x, o.y) frames(1)
        pointer_move((o.x + i.x) / 2, (o.y + i.y) / 2) frames(1)
        pointer_up(i.x, i.y) frames(3)
    )";
    Run(drag);
    Run("local c = logic().connections assert(#c == 1 and c[1].type == 'PartToPart' and "
        "c[1].out == a and c[1]['in'] == b, #c)");
    Run(drag);
    Run("assert(#logic().connections == 1, 'the same drag added another')");
    // Let go over the empty area: nothing.
    Run(R"(
        local o, area = control_rect('Logic Output ' .. a .. ' 0'), control_rect('Logic Area')
        pointer_down(o.x, o.y) frames(1)
        pointer_up(area.x, area.bottom + 30) frames(3)
        assert(#logic().connections == 1 and not logic_view().connecting)
    )");

    // The line is one undo step: undone it goes, redone it is back between the two boxes.
    Run("logic_open(false) undo() frames(3) assert(#logic().connections == 0)");
    Run("redo() frames(3) logic_open() frames(2)");
    Run("assert(#logic().connections == 1 and #logic_view().lines == 1 and "
        "logic_view().lines[1].drawn)");

    // The thruster deleted through its settings panel: its box and line go from the editor.
    Run("logic_open(false) frames(1) tap(4, 200) frames(2) press('Delete Part') frames(2)");
    Run("logic_open() frames(2)");
    Run("local v = logic_view() assert(#v.boxes == 1 and v.boxes[1].id == a, #v.boxes)");
    Run("assert(#logic_view().lines == 0 and #logic().connections == 0)");
    // The delete is an undo step of its own: undone, the thruster is back with its line.
    Run("logic_open(false) undo() frames(3)");
    Run("assert(#parts() == 2 and #logic().connections == 1, #parts())");
    Run("redo() frames(3) assert(#parts() == 1 and #logic().connections == 0)");
}

}  // namespace
}  // namespace bw
