// What the messages panel shows in the player's language, and the loading indicator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/editor/ClickController.h"
#include "game/online/client/ErrorsUI.h"
#include "game/online/client/ServerHandler.h"
#include "game/shell/CanvasController.h"
#include "game/shell/SlidingWindow.h"
#include "tests/support/GameHarness.h"

namespace bw {
namespace {

using test::GameHarness;

TEST(ShownLines, ComposedEditorLinesShowInRussianAndKeepTheirEnglishForScripts) {
    GameHarness game({.ownDataFolder = true, .language = "ru"});
    ASSERT_TRUE(game.Run(R"(
        a = add_part(4, 0, 5)
        b = add_part(4, 1, 5)
        frames(2)
        assert(tool("joint", "wheel") == "DrawJoint")
        tap(0.5, 5)
        frames(1)
    )"));
    auto* ui = ErrorsUI::instance;
    ASSERT_NE(ui, nullptr);
    std::vector<ErrorTypeRow*> rows = ui->Shown();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->kind, ReportKind::Feedback);
    EXPECT_EQ(rows[0]->text, "Wheeled 2 Objects!");
    EXPECT_EQ(rows[0]->ShownText(), "Колесом соединено объектов: 2!");
    EXPECT_EQ(ClickController::instance->lastFeedback, "Колесом соединено объектов: 2!");
    // The script sees the line as the program wrote it.
    ASSERT_TRUE(game.Run(R"(assert(reports()[1].text == "Wheeled 2 Objects!"))"));

    // A reason from the network is a value: the pattern around it is translated.
    ServerHandler::instance->ReportComposed(ReportKind::Error, "File Download Error:{0}",
                                            {"404 Not Found"});
    rows = ui->Shown();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]->text, "File Download Error:404 Not Found");
    EXPECT_EQ(rows[1]->ShownText(), "Ошибка загрузки файла:404 Not Found");
    // Reported again, it is still one row.
    ServerHandler::instance->ReportComposed(ReportKind::Error, "File Download Error:{0}",
                                            {"404 Not Found"});
    EXPECT_EQ(ui->Shown().size(), 2u);
}

TEST(ShownLines, LoadGameShowsTheIndicatorThenTheMainControls) {
    GameHarness game({.ownDataFolder = true});
    auto* h = ServerHandler::instance;
    auto* canvas = CanvasController::instance;
    ASSERT_TRUE(h && canvas);
    canvas->HideItems();
    game.Frames(40);
    ASSERT_TRUE(canvas->buildToolsPanel && !canvas->buildToolsPanel->shown());
    bool loaded = false;
    h->LoadGame([&] { loaded = true; });
    game.Frames(1);
    EXPECT_TRUE(h->loadingGameShown);
    EXPECT_FALSE(loaded);
    game.Frames(12);  // past 0.1 seconds
    EXPECT_FALSE(h->loadingGameShown);
    EXPECT_FLOAT_EQ(h->loadProgress, 1);
    EXPECT_TRUE(loaded);
    ASSERT_TRUE(canvas->buildToolsPanel);
    game.Frames(40);
    EXPECT_TRUE(canvas->buildToolsPanel->shown());
}

TEST(ShownLines, CloseAppQuitsThroughTheAppAndOnlyWhenAsked) {
    GameHarness game({.ownDataFolder = true});
    auto* h = ServerHandler::instance;
    int closed = 0;
    h->closeApp = [&] { ++closed; };
    h->CloseApp();
    EXPECT_EQ(closed, 1);
    h->closeApp = nullptr;
    h->CloseApp();  // without a way to quit it only logs
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace bw
