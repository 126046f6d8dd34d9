// The Boxwright game: parses the command line, sets up the platform and runs the frame loop.
#include <cstdio>
#include <string>

#include "engine/app/App.h"
#include "engine/app/HeadlessFrontend.h"
#include "engine/app/WindowFrontend.h"
#include "engine/platform/Log.h"
#include "game/GameScene.h"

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
        std::printf("boxwright %s\n", BW_VERSION);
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
    bw::BuildGameScene(*app.scene, app.lua);
    return app.Run();
}
