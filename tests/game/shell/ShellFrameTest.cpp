/*
 * Builds the complete shell interface in a scene and drives it mostly through Lua verbs, then
 * checks which windows are showing and what they say. The verbs act on the same scene that the C++
 * side inspects through `frame`, so a script can press a button and the test can look at the
 * window directly. Alerts also go through the shared AlertConfirm instance, and the language
 * through the settings store, so both carry over from one step of a test to the next. The last
 * test adds a UI host and checks real screen rectangles and pointer hits.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShellFixture.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/script/LuaHost.h"
#include "engine/ui/ControlRects.h"
#include "engine/ui/UiHost.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/CanvasController.h"
#include "game/shell/MessagePanel.h"
#include "game/shell/ShellFrame.h"
#include "game/shell/ShellVerbs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace bw::test {
namespace {

const std::string kSourceData = std::string(BW_SOURCE_DIR) + "/data";

// The whole frame with its verbs, driven by scripts as a player's script would drive it.
class ShellFrameTest : public ShellTest {
protected:
    // Data paths and language are set before the frame is built, and the verbs are registered on
    // the scene that already holds it. One frame then runs, so each test body starts from a shell
    // that has been updated once.
    ShellFrameTest() {
        EXPECT_TRUE(Paths::Configure(dir.path(), "", kSourceData));
        Settings::SetString("language", "en");
        frame = BuildShellFrame(*scene);
        RegisterShellVerbs(lua, *scene);
        scene->Frame(0.02f);
    }
    // The scene belongs to the base class and would otherwise be destroyed after `lua`, leaving
    // alert actions to release their Lua functions into a host that is already gone.
    ~ShellFrameTest() override { scene.reset(); }  // alert actions hold Lua functions

    // A failed Lua assert comes back as an error status and is reported here with its text. The
    // check is not fatal, so the C++ lines after a failed script still run.
    void Run(const std::string& code) {
        Status s = lua.RunString(code);
        EXPECT_TRUE(s) << s.error;
    }
    std::string Fails(const std::string& code) { return lua.RunString(code).error; }

    // Members are destroyed in reverse order, so the folder outlives both the Lua host and the
    // frame.
    TempDir dir;
    LuaHost lua;
    ShellFrame frame;
};

TEST_F(ShellFrameTest, StartsWithTheMainMenuOfAPausedWorld) {
    EXPECT_TRUE(frame.toolBar->shown());
    EXPECT_TRUE(frame.menuBar->shown());
    EXPECT_FALSE(frame.alertWindow->shown());
    EXPECT_FALSE(frame.menuPanel->shown());
    EXPECT_FALSE(frame.topMessageWindow->shown());
    EXPECT_EQ(CanvasController::instance, frame.controller.get());
    // Only windows with something in them are on screen; the empty frames wait for content.
    Run(R"(local w = windows(); assert(#w == 1 and w[1] == "Menu Bar", table.concat(w, ",")))");
}

TEST_F(ShellFrameTest, MenuLeadsToTheLanguageChoiceWhichRelabelsTheInterface) {
    // Buttons are addressed by a fixed name while `caption` returns the translated label, so "Menu
    // Button" can still be found after its text has changed. Picking a language also closes the
    // language window and leads back to the menu bar.
    Run(R"(
        press("Menu Button")
        local w = table.concat(windows(), ",")
        assert(w == "Menu Panel", w)
        press("Language Button")
        assert(table.concat(windows(), ",") == "Language Window")
        press("Russian Button")
        assert(language() == "ru")
        assert(caption("Menu Button") == "Меню", caption("Menu Button"))
        assert(table.concat(windows(), ",") == "Menu Bar")
        language("en")
        assert(caption("Menu Button") == "Menu")
    )");
    EXPECT_EQ(Settings::GetString("language"), "en");
}

TEST_F(ShellFrameTest, AlertAsksAndAnswersThroughTheVerbs) {
    // The counter tells the three answers apart: confirming makes it 1, cancelling leaves it at 1,
    // and acknowledging adds 10 to give 11. The open alert is translated again when the language
    // changes, not just when it is created.
    Run(R"(
        assert(alert() == nil)
        local answered = 0
        alert_show("Choose", "Are you sure?", function() answered = answered + 1 end)
        local a = alert()
        assert(a.type == "Choose" and a.message == "Are you sure?" and a.key == "Are you sure?")
        assert(table.concat(windows(), ",") == "Alert")
        language("ru")
        assert(alert().message == "Вы уверены?", alert().message)
        assert(caption("Confirm") == "Подтвердить")
        alert_confirm()
        assert(answered == 1 and alert() == nil)
        language("en")

        alert_show("Choose", "Are you sure?", function() answered = answered + 1 end)
        alert_cancel()
        assert(answered == 1)

        alert_show("Acknowledge", "Done", function() answered = answered + 10 end)
        assert(alert().type == "Acknowledge")
        press("Acknowledge")
        assert(answered == 11)
        assert(table.concat(windows(), ",") == "Menu Bar")
    )");
}

TEST_F(ShellFrameTest, VerbsRefuseWhatThePlayerCouldNotDo) {
    struct Case {
        const char* code;
        const char* error;
    };
    // The rows cover an answer with no alert open, an answer of the wrong kind, and a button that
    // exists but sits in a hidden window.
    const Case cases[] = {
        {"alert_confirm()", "no alert is showing"},
        {"alert_ack()", "no alert is showing"},
        {"alert_show('Acknowledge', 'x'); alert_confirm()", "not a choice"},
        {"alert_show('Choose', 'x'); alert_ack()", "not a notice"},
        {"alert_show('Maybe', 'x')", "must be \"Choose\" or \"Acknowledge\""},
        {"press('Language Button')", "no visible button named \"Language Button\""},
        {"press('Nothing')", "no visible button"},
        {"language('')", "must not be empty"},
    };
    for (const Case& c : cases) {
        std::string err = Fails(c.code);
        EXPECT_NE(err.find(c.error), std::string::npos) << c.code << " -> " << err;
        // Rows such as the one that confirms a notice fail with their alert still open. Cancelling
        // it lets the next row start with none.
        if (AlertConfirm::instance->showing()) AlertConfirm::instance->Cancel();
    }
}

TEST_F(ShellFrameTest, FailingAlertActionIsLoggedAndTheInterfaceCarriesOn) {
    LogCapture log;
    // `Run` also expects the script itself to succeed, so the error raised in the action must not
    // travel out through `alert_ack`, and the alert must be closed despite it.
    Run(R"(
        alert_show("Acknowledge", "Done", function() error("boom") end)
        alert_ack()
        assert(alert() == nil)
    )");
    EXPECT_TRUE(log.Contains("Alert action failed"));
    EXPECT_TRUE(frame.menuBar->shown());
}

TEST_F(ShellFrameTest, SameNameInTwoWindowsIsPressedInTheFrontOneOrByPath) {
    // The top message stays up while the alert takes the first press; the path form then names the
    // window before the slash and the button after it.
    frame.messagePanel->SetTopMessage("Tap To Add", false, false, true);
    Run(R"(
        alert_show("Choose", "Are you sure?")
        press("Cancel")              -- the alert is in front of the message bar
        assert(alert() == nil)
        press("Top Message/Cancel Action")
    )");
    EXPECT_FALSE(frame.topMessageWindow->shown());
}

TEST_F(ShellFrameTest, ViewsLayOutTheControlsAndRegisterTheirRectangles) {
    UiHost ui;
    Vector2 screen{1280, 720};
    // The scene is updated before the interface is drawn, so a change made by a test is part of
    // the layout of the same pass.
    auto frameUi = [&] {
        scene->Frame(0.02f);
        ui.Frame(*scene, screen, {1, 1}, 0.02f);
    };
    frameUi();
    frameUi();
    auto& rects = ControlRects::shared();
    auto bar = rects.Find("Menu Bar");
    auto button = rects.Find("Menu Button");
    ASSERT_TRUE(bar && button);
    EXPECT_NEAR(bar->min.x, 10, 1);
    // With y pointing up, the top edge is the maximum: 720 - 10 = 710.
    EXPECT_NEAR(bar->max().y, screen.y - 10, 1);  // screen pixels, y up
    EXPECT_FALSE(rects.Find("Tool Bar")) << "an empty window draws nothing";
    EXPECT_FALSE(ui.HitTest({640, 360})) << "the world gets the pointer between the panels";

    frame.alert->Setup(AlertType::Choose, "Are you sure?", nullptr);
    frameUi();
    frameUi();
    auto alert = rects.Find("Alert");
    ASSERT_TRUE(alert);
    EXPECT_NEAR(alert->position().x, screen.x / 2, 2);
    EXPECT_NEAR(alert->position().y, screen.y / 2, 2);
    EXPECT_TRUE(rects.Find("Confirm") && rects.Find("Cancel"));
    EXPECT_FALSE(rects.Find("Acknowledge"));
    EXPECT_FALSE(rects.Find("Menu Button")) << "the alert hides the main controls";
    // The point lies in a corner, far from the centred alert box, so the whole screen must be
    // blocked and not just the box.
    EXPECT_TRUE(ui.HitTest({5, 5})) << "an open alert keeps the pointer off the world";
}

}  // namespace
}  // namespace bw::test
