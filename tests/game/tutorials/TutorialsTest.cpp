// The tutorial overlay in the whole game headless: steps finish on their event or on Confirm,
// one event moves one step, another tutorial takes over the single listener, the first
// tutorial alone stores "Initial Tutorial", the spotlight settles on its control and only the
// spotlight takes the pointer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/HeadlessFrontend.h"
#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/ui/ControlRects.h"
#include "game/core/EventManager.h"
#include "game/shell/AdManager.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/CanvasController.h"
#include "game/shell/RecordingAdvertKit.h"
#include "game/shell/SlidingWindow.h"
#include "game/tutorials/TutorialController.h"
#include "game/tutorials/TutorialsUI.h"
#include "tests/support/GameHarness.h"

namespace bw {
namespace {

TutorialStep OnEvent(const std::string& event, const std::string& target = "",
                     FindTarget find = FindTarget::None) {
    TutorialStep s;
    s.Instructions = "Do " + event;
    s.CompleteOnEvent = event;
    s.targetRectName = target;
    s.findTarget = find;
    return s;
}

TutorialStep OnConfirm(const std::string& text) {
    TutorialStep s;
    s.AutoNext = false;
    s.Instructions = text;
    s.findTarget = FindTarget::None;
    return s;
}

Tutorial Make(const std::string& name, std::vector<TutorialStep> steps) {
    Tutorial t;
    t.TutorialName = name;
    t.TutorialSteps = std::move(steps);
    return t;
}

// Listeners on the event bus for that name.
size_t Listening(const std::string& event) {
    auto* m = EventManager::instance;
    if (!m) return 0;
    auto it = m->eventDictionary.find(event);
    return it == m->eventDictionary.end() ? 0 : it->second.size();
}

class Tutorials : public ::testing::Test {
protected:
    // The interface laid out as with --headless, so that controls take their places.
    Tutorials() : game(test::GameHarness::Options{.ownDataFolder = true}) {
        game.app.frontend = std::make_unique<HeadlessFrontend>();
        game.Frames(2);
        ui = TutorialsUI::instance;
        controller = TutorialController::instance;
    }
    ~Tutorials() override { Input::Reset(); }
    void Use(std::vector<Tutorial> list) { controller->Tutorials = std::move(list); }
    void Run(const std::string& code) {
        Status s = game.Run(code);
        ASSERT_TRUE(s) << s.error;
    }

    test::GameHarness game;
    TutorialsUI* ui = nullptr;
    TutorialController* controller = nullptr;
};

TEST_F(Tutorials, ASingleConfirmStepEndsInTutorialCompleteAndASecondConfirmCloses) {
    ASSERT_TRUE(ui && controller);
    Use({Make("Only", {OnConfirm("Read this")})});
    ASSERT_EQ(ui->LoadTutorial(controller->Tutorials[0]), "");
    game.Frames(2);
    EXPECT_TRUE(ui->overlayShown);
    EXPECT_TRUE(ui->ConfirmButton->activeSelf()) << "a confirm step hides its button";
    EXPECT_EQ(ui->instructionsText, "Read this");

    ui->Confirm();
    EXPECT_EQ(ui->instructionsText, TutorialsUI::kComplete);
    EXPECT_FALSE(ui->tutorialStep.has_value());
    EXPECT_TRUE(ui->ConfirmButton->activeSelf()) << "the last tutorial closes with Confirm";
    EXPECT_FALSE(ui->NextButton->activeSelf()) << "no tutorial follows the last one";

    ui->Confirm();
    EXPECT_FALSE(ui->overlayShown);
}

// The advert banner stays away while a tutorial runs, whatever brings the main controls back,
// and returns with them when the tutorial ends (watched through the recording advert kit).
TEST_F(Tutorials, TheBannerStaysHiddenWhileATutorialRunsAndReturnsAfterIt) {
    auto* ads = AdManager::instance;
    auto* canvas = CanvasController::instance;
    ASSERT_TRUE(ads && canvas && ui && controller);
    auto kit = std::make_unique<RecordingAdvertKit>();
    auto record = kit->record;
    ads->UseKit(std::move(kit));
    Use({Make("Banner", {OnConfirm("one"), OnEvent("PartAdded"), OnConfirm("three")})});
    canvas->ShowItems();
    ASSERT_TRUE(record->bannerVisible) << "the banner does not show with the main controls";

    // Started from the help window as a player starts it (that brings the main controls back).
    Run("press('Menu Button') frames(30) press('Help Button') frames(30) "
        "press('Tutorial Banner') frames(5)");
    ASSERT_TRUE(ui->overlayShown);
    EXPECT_FALSE(record->bannerVisible) << "the tutorial's first step shows the banner";
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    for (const Step& s : {Step{"confirm", [&] { ui->Confirm(); }},
                          Step{"a panel closing", [&] { canvas->ShowItems(); }},
                          Step{"the step's event", [] { EventManager::TriggerEvent("PartAdded"); }},
                          Step{"the controls hidden and shown", [&] {
                                   canvas->HideItems();
                                   canvas->ShowItems();
                               }}}) {
        s.act();
        game.Frames(2);
        EXPECT_TRUE(ui->overlayShown) << s.what;
        EXPECT_FALSE(record->bannerVisible) << "the banner came back after " << s.what;
    }
    ui->Confirm();  // the last step: "Tutorial Complete!"
    EXPECT_FALSE(record->bannerVisible);
    ui->Confirm();  // closes the overlay
    EXPECT_FALSE(ui->overlayShown);
    EXPECT_TRUE(record->bannerVisible) << "the banner stays away after the tutorial";

    // Ended early with the main controls away, it leaves the banner to them.
    ASSERT_EQ(ui->LoadTutorial(controller->Tutorials[0]), "");
    EXPECT_FALSE(record->bannerVisible);
    canvas->HideItems();
    ui->EndTutorial();
    EXPECT_FALSE(record->bannerVisible) << "the banner showed without the main controls";
    canvas->ShowItems();
    EXPECT_TRUE(record->bannerVisible);
}

TEST_F(Tutorials, OneEventMovesOneStepEvenWhenTheNextStepWaitsForTheSameEvent) {
    Use({Make("Twice", {OnEvent("PartAdded"), OnEvent("PartAdded"), OnEvent("JointAdded")})});
    ASSERT_EQ(ui->LoadTutorial(controller->Tutorials[0]), "");
    EXPECT_FALSE(ui->ConfirmButton->activeSelf()) << "an event step shows Confirm";
    EventManager::TriggerEvent("PartAdded");
    EXPECT_EQ(ui->step, 1);
    EXPECT_EQ(Listening("PartAdded"), 1u);
    // An event the step does not wait for moves nothing.
    EventManager::TriggerEvent("JointAdded");
    EXPECT_EQ(ui->step, 1);
    EventManager::TriggerEvent("PartAdded");
    EXPECT_EQ(ui->step, 2);
    EXPECT_EQ(Listening("PartAdded"), 0u) << "a finished step still listens";
    EXPECT_EQ(Listening("JointAdded"), 1u);
    EventManager::TriggerEvent("JointAdded");
    EXPECT_EQ(ui->instructionsText, TutorialsUI::kComplete);
    EXPECT_EQ(Listening("JointAdded"), 0u) << "the finished tutorial still listens";
}

TEST_F(Tutorials, StartingAnotherTutorialKeepsASingleListenerAndTheOldEventMovesNothing) {
    Use({Make("First", {OnEvent("PartAdded"), OnConfirm("end")}),
         Make("Second", {OnEvent("JointAdded"), OnConfirm("end")})});
    ASSERT_EQ(ui->LoadTutorial(controller->Tutorials[0]), "");
    ASSERT_EQ(ui->LoadTutorial(controller->Tutorials[1]), "");
    EXPECT_EQ(Listening("PartAdded"), 0u) << "the first tutorial's listener was left behind";
    EXPECT_EQ(Listening("JointAdded"), 1u);
    EXPECT_EQ(ui->listeners(), 1);
    EventManager::TriggerEvent("PartAdded");
    EXPECT_EQ(ui->tutorial->TutorialName, "Second");
    EXPECT_EQ(ui->step, 0) << "a stale listener moved the new tutorial on";
    // The same tutorial again starts over with one listener.
    EventManager::TriggerEvent("JointAdded");
    ASSERT_EQ(ui->step, 1);
    ASSERT_EQ(ui->LoadTutorial(controller->Tutorials[1]), "");
    EXPECT_EQ(ui->step, 0);
    EXPECT_EQ(Listening("JointAdded"), 1u);
}

TEST_F(Tutorials, OnlyTheFirstTutorialStoresInitialTutorialAndOffersTheNext) {
    Use({Make("First", {OnConfirm("a")}), Make("Second", {OnConfirm("b")})});
    Settings::DeleteKey(TutorialController::kInitialTutorialKey);
    ASSERT_EQ(ui->LoadTutorial(controller->Tutorials[1]), "");
    ui->Confirm();
    EXPECT_FALSE(Settings::HasKey(TutorialController::kInitialTutorialKey))
        << "the second tutorial stored the key";
    EXPECT_TRUE(ui->ConfirmButton->activeSelf());

    ASSERT_EQ(ui->LoadTutorial(controller->Tutorials[0]), "");
    ui->Confirm();
    EXPECT_EQ(Settings::GetInt(TutorialController::kInitialTutorialKey, -1), 1);
    // The next tutorial is offered by name; Next starts it.
    EXPECT_TRUE(ui->NextButton->activeSelf());
    EXPECT_FALSE(ui->ConfirmButton->activeSelf());
    ASSERT_TRUE(ui->nextTutorial);
    EXPECT_EQ(ui->nextTutorial->TutorialName, "Second");
    ui->NextTutorial();
    EXPECT_EQ(ui->tutorial->TutorialName, "Second");
    EXPECT_EQ(ui->step, 0);
    EXPECT_EQ(ui->instructionsText, "b");
}

TEST_F(Tutorials, AStepWithoutHeadingFadesInOnlyItsSecondText) {
    TutorialStep s = OnConfirm("");
    s.MidText = "Only this";
    Use({Make("Quiet", {s, OnConfirm("Loud")})});
    ASSERT_EQ(ui->LoadTutorial(controller->Tutorials[0]), "");
    game.Frames(10);
    EXPECT_EQ(ui->titleNormalizedValue, 0.f);
    EXPECT_GT(ui->midNormalizedValue, 0.f);
    ui->Confirm();
    game.Frames(10);
    EXPECT_GT(ui->titleNormalizedValue, 0.f);
    EXPECT_LT(ui->titleNormalizedValue, 1.f) << "the heading fades in over its travel time";
    EXPECT_EQ(ui->midNormalizedValue, 0.f);
    game.Frames(120);
    EXPECT_EQ(ui->titleNormalizedValue, 1.f);
}

TEST_F(Tutorials, TheSpotlightHoleSettlesOnTheTargetsControlRectangle) {
    Use({Make("Look", {OnConfirm("x"),
                       OnEvent("Pressed:Menu Button", "Menu Button", FindTarget::Present)})});
    ui->tutorial.reset();
    TutorialStep play = OnConfirm("Play");
    play.targetRectName = "Play Button";
    play.findTarget = FindTarget::Present;
    controller->Tutorials[0].TutorialSteps[0] = play;
    ASSERT_EQ(ui->LoadTutorial(controller->Tutorials[0]), "");
    game.Frames(3);
    auto r = ControlRects::shared().Find("Play Button");
    ASSERT_TRUE(r);
    ASSERT_TRUE(ui->darkenObj);
    Vector2 screen = Input::screenSize();
    auto near = [](const ControlRect& a, const ControlRect& b, float tol) {
        return std::abs(a.min.x - b.min.x) < tol && std::abs(a.min.y - b.min.y) < tol &&
               std::abs(a.size.x - b.size.x) < tol && std::abs(a.size.y - b.size.y) < tol;
    };
    EXPECT_TRUE(near(ui->hole(screen), *r, 0.01f)) << "the first spotlight appears in place";

    // The next target: the hole glides there, not jumps, and settles on it.
    ui->Confirm();
    auto menu = ControlRects::shared().Find("Menu Button");
    ASSERT_TRUE(menu);
    game.Frames(1);
    EXPECT_FALSE(near(ui->hole(screen), *menu, 1.f)) << "the spotlight jumped";
    game.Frames(150);
    EXPECT_TRUE(near(ui->hole(screen), *menu, 0.5f));
    // The boxes cover the screen around the hole: their areas add up to the screen's.
    float area = 0;
    for (auto& b : ui->boxes) area += (b.max.x - b.min.x) * (b.max.y - b.min.y);
    ControlRect h = ui->hole(screen);
    EXPECT_NEAR(area * screen.x * screen.y + h.size.x * h.size.y, screen.x * screen.y, 4.f);
    // A step whose control is not on screen shows no spotlight.
    ui->tutorialStep->targetRectName = "No Such Button";
    game.Frames(2);
    EXPECT_FALSE(ui->darkenObj);
}

TEST_F(Tutorials, OnlyTheSpotlightTakesThePointerAndAPressOnItFinishesTheStep) {
    Use({Make("Press", {OnEvent("Pressed:Play Button", "Play Button", FindTarget::Present),
                        OnConfirm("done")})});
    ASSERT_EQ(ui->LoadTutorial(controller->Tutorials[0]), "");
    game.Frames(5);
    // The menu lies under the dark: a press there opens nothing.
    Run(R"(
        local r = control_rect("Menu Button")
        pointer_down(r.x, r.y) frames(1) pointer_up(r.x, r.y) frames(3)
    )");
    auto* menu = game.scene().Find("Menu Panel")->GetComponent<SlidingWindow>();
    EXPECT_FALSE(menu->shown()) << "a press under the dark reached the menu";
    EXPECT_EQ(ui->step, 0);
    Run(R"(
        local r = control_rect("Play Button")
        pointer_down(r.x, r.y) frames(1) pointer_up(r.x, r.y) frames(3)
    )");
    EXPECT_EQ(ui->step, 1) << "the press on the spotlight did not finish the step";
    EXPECT_TRUE(game.Run("assert(control_rect('Pause Button'), 'play did not run')"))
        << "the spotlighted button did not take the press";

    // A blocked target takes no press at all.
    TutorialStep blocked = OnConfirm("look only");
    blocked.targetRectName = "Pause Button";
    blocked.findTarget = FindTarget::Present;
    blocked.blockTargetClicks = true;
    Use({Make("Blocked", {blocked})});
    ASSERT_EQ(ui->LoadTutorial(controller->Tutorials[0]), "");
    game.Frames(5);
    Run(R"(
        local r = control_rect("Pause Button")
        pointer_down(r.x, r.y) frames(1) pointer_up(r.x, r.y) frames(3)
        assert(control_rect("Pause Button"), "a blocked button took the press")
    )");
}

TEST_F(Tutorials, AFirstRunOffersTheFirstTutorialOnce) {
    ASSERT_FALSE(controller->Tutorials.empty()) << "no tutorials shipped";
    Settings::DeleteKey(TutorialController::kInitialTutorialKey);
    ASSERT_TRUE(controller->OfferInitialTutorial());
    auto* alert = AlertConfirm::instance;
    ASSERT_TRUE(alert && alert->showing());
    EXPECT_EQ(alert->message, TutorialController::kOffer);
    alert->Confirm();
    game.Frames(3);
    ASSERT_TRUE(ui->overlayShown);
    EXPECT_EQ(ui->tutorial->TutorialName, controller->Tutorials.front().TutorialName);
    EXPECT_FALSE(controller->OfferInitialTutorial()) << "offered twice";
    // A completed first tutorial is never offered either.
    Settings::SetInt(TutorialController::kInitialTutorialKey, 1);
    EXPECT_FALSE(controller->OfferInitialTutorial());
}

// The tutorials after the first, each done as a player would (tutorials_walkthrough.lua; the
// first has its own window script). Each shipped tutorial's prepared project loads.
TEST(ShippedTutorials, EachIsCompletedByPressingItsSpotlightsAndTappingWhereItAsks) {
    for (const char* name : {"On-Screen Controls", "A Rocket", "A Logic Machine"}) {
        SCOPED_TRACE(name);
        test::GameHarness game(test::GameHarness::Options{.ownDataFolder = true});
        game.app.frontend = std::make_unique<HeadlessFrontend>();
        game.Frames(2);
        Status s =
            game.Run(std::string("which = '") + name + "' source = '" + BW_SOURCE_DIR +
                     "' dofile(source .. '/tests/game/tutorials/tutorials_walkthrough.lua')");
        EXPECT_TRUE(s) << s.error;
        Input::Reset();
    }
}

}  // namespace
}  // namespace bw
