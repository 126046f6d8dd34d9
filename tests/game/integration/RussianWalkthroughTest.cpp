// A walk through everything the game shows, in Russian: the opening screen, every tool and its
// choices, every library category, part and description, the settings of every part kind, every
// menu entry and the windows behind it, the alerts and the feedback lines, play, and every
// tooltip under the pointer. It fails on any shown text the phrase table has no Russian for.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/HeadlessFrontend.h"
#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ControlRects.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/editor/PartSettings.h"
#include "game/editor/ToolUI.h"
#include "game/editor/tools/DrawJointTool.h"
#include "game/editor/tools/ToolTable.h"
#include "game/history/SimulationControlUI.h"
#include "game/library/PartTemplate.h"
#include "game/library/PartsCatagory.h"
#include "game/library/PartsLibrary.h"
#include "game/online/client/ServerHandler.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/CanvasController.h"
#include "game/shell/PhraseCollector.h"
#include "game/shell/QuitButton.h"
#include "game/shell/RadioButton.h"
#include "game/shell/RadioButtons.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/UIButton.h"
#include "tests/support/GameHarness.h"

namespace bw {
namespace {

class RussianWalkthrough : public ::testing::Test {
protected:
    RussianWalkthrough() {
        // Whatever the walk presses, the network stays on this machine, where nothing answers.
        Settings::SetString("server_host", "http://127.0.0.1:9");
        game = std::make_unique<test::GameHarness>(
            test::GameHarness::Options{.ownDataFolder = true, .language = "ru"});
        game->app.frontend = std::make_unique<HeadlessFrontend>();
        if (auto* server = ServerHandler::instance) server->host = "http://127.0.0.1:9";
    }
    ~RussianWalkthrough() override {
        game.reset();
        Settings::DeleteKey("server_host");
        Settings::DeleteKey("language");
        Input::Reset();
    }

    void Frames(int n = 3) { game->Frames(n); }
    void Run(const std::string& code) {
        Status s = game->Run(code);
        ASSERT_TRUE(s) << s.error;
    }
    // The pointer rests on every control on screen in turn, so that every tooltip shows.
    void Hover() {
        for (const std::string& name : ControlRects::shared().Names()) {
            auto r = ControlRects::shared().Find(name);
            if (!r) continue;
            Input::InjectPointerMove(r->position());
            Frames(2);
        }
        Input::InjectPointerMove({-100, -100});
        Frames(1);
    }
    // Back to the opening screen: the alert answered, every dialog and panel closed.
    void Reset() {
        if (auto* a = AlertConfirm::instance; a && a->showing()) a->Cancel();
        auto* canvas = CanvasController::instance;
        for (SlidingWindow* w : game->scene().FindAll<SlidingWindow>()) {
            bool main = false;
            for (auto& m : canvas->menuItems) main = main || m.get() == w;
            if (!main && w->shown()) w->SlideOut();
        }
        canvas->ShowItems();
        Frames(20);
    }
    void Look() {
        Frames(3);
        Hover();
    }

    std::unique_ptr<test::GameHarness> game;
};

TEST_F(RussianWalkthrough, EveryTextShownHasARussianEntry) {
    auto* pc = PhraseCollector::instance;
    ASSERT_TRUE(pc);
    ASSERT_EQ(pc->language_code, "ru");
    Look();

    // Every tool and each of its sub-choices.
    ToolUI* ui = ToolUI::instance;
    for (int i = 0; i < ToolButtonCount(); ++i) {
        if (!ToolButtonRow(i)->shown) continue;
        ui->images[static_cast<size_t>(i)]->ClickButton();
        Look();
        if (auto& group = ui->choiceButtons[static_cast<size_t>(i)])
            for (auto& choice : group->buttons) {
                choice->ClickButton();
                Frames(2);
            }
    }
    ui->images[0]->ClickButton();

    // The library: the categories, each category's parts and each part's description.
    PartsLibrary* lib = PartsLibrary::instance;
    lib->slidingWindow->SlideIn();
    lib->SetDisplay(lib->PartsCatagories);
    Look();
    for (auto& cat : lib->PartsCatagories) {
        if (!cat->_Enabled) continue;
        lib->SetDisplay(cat->AvailableParts, cat->Name);
        Frames();
        for (auto& t : cat->AvailableParts) {
            lib->ShowDetails(t);
            Frames();
        }
    }
    Reset();

    // The settings of every part kind the library offers: the small panel and the full list.
    Run("ids_walk = {} for _, c in ipairs(catalogue()) do "
        "if c.enabled then ids_walk[#ids_walk + 1] = c.index end end");
    int kinds = 0;
    for (int n = 1;; ++n) {
        std::string index = "ids_walk[" + std::to_string(n) + "]";
        if (!game->Run("assert(" + index + ")")) break;
        Run("clear() frames(2) add_part(" + index + ", camera().x, camera().y) frames(2)");
        auto parts = WorldController::instance->Parts();
        ASSERT_FALSE(parts.empty()) << "catalogue entry " << n << " made no part";
        PartSettings::Open(parts.front());
        Look();
        PartSettings::instance->ShowSettings();
        Look();
        Reset();
        ++kinds;
    }
    EXPECT_GT(kinds, 20);
    Run("clear() frames(2)");

    // The joint tool's feedback: a wheel joined to a beam, and a tap on one part alone.
    Run(R"(
        local x, y = camera().x, camera().y
        add_part(0, x, y) add_part(19, x + 1.8, y) frames(2)
        tool("joint", "wheel") tap(x + 1.8, y) tap(x - 0.5, y) tap(x - 6, y + 6)
        frames(5)
    )");
    Look();
    // A tap on the joint made opens its panel.
    Run("tap(camera().x + 1.8, camera().y) frames(5)");
    Look();
    Reset();
    Run("tool('move') frames(2)");

    // Play and the controls of a running machine, then pause.
    Run("press('Play Button') frames(30)");
    Look();
    Run("press('Pause Button') frames(3)");

    // The alerts the game raises: clear, quit, and the notices.
    WorldController::instance->ClearRequest();
    Look();
    Reset();
    Run("press('Menu Button') frames(2) press('Quit Button')");
    Look();
    Reset();
    for (const char* notice :
         {SimulationControlUI::kTooHeavyMessage, SimulationControlUI::kPartsLeftOutMessage}) {
        AlertConfirm::instance->Setup(AlertType::Acknowledge, notice, nullptr);
        Look();
        Reset();
    }
    EXPECT_NE(PhraseCollector::Localize(DrawJointTool::kNeedsTwoParts),
              DrawJointTool::kNeedsTwoParts);

    // Every menu entry and what it opens (Quit is seen above; it would end the walk).
    Run("press('Menu Button')");
    Look();
    Object* menu = game->scene().Find("Menu Panel");
    ASSERT_TRUE(menu);
    std::vector<std::string> entries;
    for (Object* c : menu->children())
        if (c->GetComponent<UIButton>() && c->name != "Quit Button") entries.push_back(c->name);
    for (const std::string& entry : entries) {
        Reset();
        Run("press('Menu Button') frames(2) press('" + entry + "')");
        Frames(30);
        Look();
    }
    Reset();

    std::string missing;
    for (const std::string& p : pc->untranslated) missing += "\n  " + p;
    EXPECT_TRUE(pc->untranslated.empty())
        << pc->untranslated.size() << " shown texts have no Russian:" << missing;
}

}  // namespace
}  // namespace bw
