// The Boxwright game: parses the command line, sets up the platform and runs the frame loop.
#include <cstdio>
#include <string>

#include "boxwright/Version.h"
#include "engine/app/App.h"
#include "engine/app/HeadlessFrontend.h"
#include "engine/app/WindowFrontend.h"
#include "engine/platform/Log.h"
#include "game/GameScene.h"
#include "game/online/client/ServerHandler.h"
#include "game/project/LoadHelper.h"
#include "game/shell/PhraseCollector.h"
#include "game/shell/QuitButton.h"
#include "game/shell/SceneLoader.h"
#include "game/tutorials/TutorialController.h"

int main(int argc, char** argv) {
    auto parsed = bw::AppOptions::Parse(argc, argv);
    if (!parsed) {
        std::fprintf(stderr, "boxwright: %s\n", parsed.error.c_str());
        return 2;
    }
    bw::AppOptions options = *parsed;
    if (options.help) {
        std::fputs(bw::AppOptions::Usage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("boxwright %s\n", bw::kVersion);
        return 0;
    }
    bw::App app(options);
    if (auto s = app.InitPlatform(argv[0], BW_SOURCE_DATA); !s) {
        std::fprintf(stderr, "boxwright: %s\n", s.error.c_str());
        return 1;
    }
    if (options.headless) {
        app.frontend = bw::MakeHeadlessFrontend(app);
    } else {
        std::string why;
        auto window = bw::WindowFrontend::Create(&why);
        if (!window) {
            bw::Log::Line("Cannot open the game window: " + why + " (--headless runs without one)");
            return 1;
        }
        app.frontend = std::move(window);
    }
    bw::GameServices services;
    services.screenshot = [&app](const std::string& path) { return app.Screenshot(path); };
    services.quit = [&app] { app.RequestQuit(0); };
    bw::BuildGameScene(*app.scene, app.lua, services);
    // The window's close button asks, as the menu's Quit does, before work is lost.
    app.confirmClose = [] { return bw::QuitNowOrAsk(); };
    // A player's start (no project to open, no script unless it asks to start as a player does)
    // shows the start screen first and offers a newcomer the first tutorial once; a script or a
    // project named on the command line has its own plan.
    const bool playerStart = !options.headless && options.project.empty() &&
                             (options.script.empty() || options.playerStart);
    if (playerStart) bw::SceneLoader::Build(*app.scene);
    if (auto* server = bw::ServerHandler::instance) {
        if (!options.server.empty()) server->host = options.server;
        server->closeApp = [&app] { app.RequestQuit(0); };
        // A script run talks to the network only when it names a server.
        server->statsAtStart = options.script.empty() || !options.server.empty();
    }
    // Phrases are gathered from the first frame on (the collector has not looked anything up yet).
    if (options.collectPhrases && bw::PhraseCollector::instance)
        bw::PhraseCollector::instance->CollectionMode = true;
    if (!options.project.empty()) {
        // A project named on the command line (a double-click in the file manager) opens as the
        // load panel's Load does. A bad file is logged and, in the window, shown in the alert
        // while the game goes on with an empty world; headless there is no one to read it.
        auto* loader = bw::LoadHelper::instance;
        std::string why = loader ? loader->Load(options.project) : "the game has no load panel";
        if (!why.empty() && !loader) bw::Log::Line("Cannot open " + options.project + ": " + why);
        if (!why.empty() && options.headless) return 1;
    }
    if (playerStart)
        if (auto* tutorials = bw::TutorialController::instance) tutorials->OfferInitialTutorial();
    int code = app.Run();
    if (options.collectPhrases) {
        auto* collector = bw::PhraseCollector::instance;
        bw::Status saved =
            collector ? collector->SaveIndex() : bw::Status::Fail("no phrase collector");
        if (!saved && code == 0) code = 1;  // the collector logged why
    }
    return code;
}
