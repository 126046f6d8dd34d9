/*
 * Drives an alert dialog through its calls and through injected keys, then checks which buttons
 * are active, how often the given action ran and whether the Tools window is back. The fixture
 * builds a scene with the alert closed and Tools open. Setup opens the alert, stores its action
 * and hides Tools; an answer or FollowLink closes the alert and shows Tools again. The lambdas
 * report through the fixture's counter and its list of opened addresses, so a test sees how often
 * something happened as well as that it did.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/CanvasController.h"
#include "game/shell/TextLabel.h"
#include "game/shell/TranslateText.h"
#include "game/shell/UIButton.h"

namespace bw::test {
namespace {

// An alert wired like the game's: a window with a message label and four buttons, and a
// canvas with one main menu window.
class AlertConfirmTest : public ShellTest {
protected:
    AlertConfirmTest() {
        canvas = scene->CreateObject("Canvas")->AddComponent<CanvasController>();
        tools = Window("Tools", PlayState::Pause, true);
        // Tools is the one menu item, and the alert's own window is kept off the list, so the
        // checks can read "main controls hidden" from Tools alone.
        canvas->menuItems = {tools};
        SlidingWindow* w = Window("Alert", PlayState::Any, false);
        alert = w->object()->AddComponent<AlertConfirm>();
        alert->slidingWindow = w;
        Object* msg = scene->CreateObject("Message", w->object());
        alert->msgText = msg->AddComponent<TextLabel>();
        alert->translater = msg->AddComponent<TranslateText>();
        alert->buttonConfirm = Button("Confirm");
        alert->buttonCancel = Button("Cancel");
        alert->buttonAcknowledge = Button("OK");
        alert->buttonUpdate = Button("Update");
        // Records the address in place of opening it, so FollowLink can be checked from the list
        // afterwards.
        alert->openURL = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
    }
    // Parents the new button to the alert's object, so it may be called only once alert is set.
    UIButton* Button(const std::string& name) {
        return scene->CreateObject(name, alert->object())->AddComponent<UIButton>();
    }
    // Reads the button object's own flag; whether the alert itself is open is a separate question,
    // answered by showing().
    static bool Shown(const Ref<UIButton>& b) { return b->object()->activeSelf(); }

    CanvasController* canvas;
    SlidingWindow* tools;
    AlertConfirm* alert;
    std::vector<std::string> opened;
    // Counts runs of the action. gtest builds a new fixture for each test, but a test that loops
    // over cases has to reset it on each pass.
    int runs = 0;
};

TEST_F(AlertConfirmTest, SetupShowsTheButtonsOfItsTypeAndHidesTheMainControls) {
    alert->Setup(AlertType::Choose, "Clear everything?", [&] { ++runs; });
    EXPECT_TRUE(alert->showing());
    EXPECT_FALSE(tools->shown());
    EXPECT_EQ(alert->msgText->text, "Clear everything?");
    EXPECT_EQ(alert->translater->ourString, "Clear everything?");
    EXPECT_TRUE(Shown(alert->buttonConfirm));
    EXPECT_TRUE(Shown(alert->buttonCancel));
    EXPECT_FALSE(Shown(alert->buttonAcknowledge));
    EXPECT_FALSE(Shown(alert->buttonUpdate));

    // The first alert is still open here, so Setup has to switch the Choose buttons off, not just
    // switch its own on. A null action is accepted.
    alert->Setup(AlertType::Acknowledge, "Saved", nullptr);
    EXPECT_FALSE(Shown(alert->buttonConfirm));
    EXPECT_FALSE(Shown(alert->buttonCancel));
    EXPECT_TRUE(Shown(alert->buttonAcknowledge));
}

TEST_F(AlertConfirmTest, EachAnswerRunsTheActionAsOftenAsItShould) {
    struct Case {
        const char* answer;
        AlertType type;
        void (*press)(AlertConfirm&);
        // Expected total after two presses, not one: Confirm gives 1 and then stays at 1, Cancel
        // gives 0 both times.
        int runs;
    };
    // Plain functions rather than member pointers: GCC's UBSan misreads calls through the latter.
    const Case cases[] = {
        {"Confirm", AlertType::Choose, [](AlertConfirm& a) { a.Confirm(); }, 1},
        {"Cancel", AlertType::Choose, [](AlertConfirm& a) { a.Cancel(); }, 0},
        {"Acknowledge", AlertType::Acknowledge, [](AlertConfirm& a) { a.Acknowledge(); }, 1},
    };
    for (const Case& c : cases) {
        runs = 0;
        alert->Setup(c.type, "Question", [&] { ++runs; });
        c.press(*alert);
        EXPECT_FALSE(alert->showing()) << c.answer;
        EXPECT_TRUE(tools->shown()) << c.answer << " brings the main controls back";
        // A second press on the closed alert (a double click) runs nothing more.
        c.press(*alert);
        EXPECT_EQ(runs, c.runs) << c.answer;
    }
    // A cancelled action never runs later either.
    runs = 0;
    // Confirm after Cancel would raise runs to 1 if the cancelled action could still be reached.
    alert->Setup(AlertType::Choose, "Question", [&] { ++runs; });
    alert->Cancel();
    alert->Confirm();
    EXPECT_EQ(runs, 0);
}

TEST_F(AlertConfirmTest, SecondSetupReplacesMessageButtonsAndAction) {
    // Separate counters show which of the two actions ran; a single one would read 1 in either
    // case.
    int first = 0, second = 0;
    alert->Setup(AlertType::Choose, "First", [&] { ++first; });
    alert->Setup(AlertType::Acknowledge, "Second", [&] { ++second; });
    EXPECT_EQ(alert->msgText->text, "Second");
    EXPECT_FALSE(Shown(alert->buttonCancel));
    alert->Acknowledge();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AlertConfirmTest, AddressAddsTheUpdateButtonUntilTheNextPlainSetup) {
    alert->Setup(AlertType::Choose, "A new version is out", "https://example.org/get",
                 [&] { ++runs; });
    EXPECT_TRUE(Shown(alert->buttonUpdate));
    EXPECT_EQ(alert->actionURL, "https://example.org/get");
    // Following the link counts as an answer: it runs the action once, opens the address and
    // closes the alert.
    alert->FollowLink();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/get"});
    EXPECT_FALSE(alert->showing());

    // The address is given again so that the plain Setup has one to clear. With none left,
    // FollowLink opens nothing and the list keeps its single entry.
    alert->Setup(AlertType::Choose, "A new version is out", "https://example.org/get", nullptr);
    alert->Setup(AlertType::Acknowledge, "Plain", nullptr);
    EXPECT_FALSE(Shown(alert->buttonUpdate));
    EXPECT_EQ(alert->actionURL, "");
    alert->FollowLink();
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(AlertConfirmTest, ActionMayAskAFollowUpQuestion) {
    int followUp = 0;
    // The action calls Setup while Confirm is still running. Confirm must not close the alert or
    // drop the stored action after that call, or the follow-up question would be lost with it.
    alert->Setup(AlertType::Choose, "Delete?",
                 [&] { alert->Setup(AlertType::Acknowledge, "Deleted", [&] { ++followUp; }); });
    alert->Confirm();
    EXPECT_TRUE(alert->showing());
    EXPECT_EQ(alert->msgText->text, "Deleted");
    EXPECT_FALSE(tools->shown());
    alert->Acknowledge();
    EXPECT_EQ(followUp, 1);
    EXPECT_TRUE(tools->shown());
}

TEST_F(AlertConfirmTest, EnterConfirmsAndEscapeCancelsFromTheKeyboard) {
    struct Case {
        AlertType type;
        const char* key;
        // Expected runs, or -1 for a key that must leave the alert open. Escape gives 1 on an
        // Acknowledge alert, which has no Cancel button: there it acknowledges.
        int runs;
    } cases[] = {{AlertType::Choose, "return", 1},      {AlertType::Choose, "keypad enter", 1},
                 {AlertType::Choose, "escape", 0},      {AlertType::Acknowledge, "return", 1},
                 {AlertType::Acknowledge, "escape", 1}, {AlertType::Choose, "space", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        runs = 0;
        alert->Setup(c.type, "Clear everything?", [&] { ++runs; });
        Frames(10);  // past the slide-in
        ASSERT_TRUE(alert->showing());
        // Press and release each go through BeginFrame before the scene runs on, so every case
        // begins with its key up again.
        Input::InjectKey(c.key, true);
        Input::BeginFrame();
        Frames(1);
        Input::InjectKey(c.key, false);
        Input::BeginFrame();
        Frames(10);
        if (c.runs < 0) {
            EXPECT_TRUE(alert->showing()) << "another key closed the alert";
            // Closes the alert by hand, since the key did not, and lets the window settle before
            // the next pass.
            alert->Cancel();
            Frames(10);
            continue;
        }
        EXPECT_FALSE(alert->showing());
        EXPECT_EQ(runs, c.runs);
        EXPECT_TRUE(tools->shown()) << "the main controls did not come back";
    }
    // Input is static and outlives the fixture, so injected state is cleared for the tests that
    // follow.
    Input::Reset();
}

}  // namespace
}  // namespace bw::test
