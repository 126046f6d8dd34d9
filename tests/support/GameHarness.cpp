/*
 * Builds the game scene inside a headless app and drives it by frames and console code. Data paths
 * and language are set before the scene is built, so that building it already sees them.
 */
#include "tests/support/GameHarness.h"

#include "engine/input/Input.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "tests/support/TempDir.h"

namespace bw::test {

GameHarness::GameHarness(Options options) {
    // Input state is shared by the whole process, so it is cleared here and in the destructor to
    // keep tests apart.
    Input::Reset();
    if (options.ownDataFolder) {
        dir = std::make_unique<TempDir>();
        Paths::Configure(dir->path(), "", std::string(BW_SOURCE_DIR) + "/data");
    }
    if (!options.language.empty()) Settings::SetString("language", options.language);
    GameServices services;
    services.screenshot = options.screenshot
                              ? std::move(options.screenshot)
                              : [this](const std::string& path) { return app.Screenshot(path); };
    services.quit = [this] { app.RequestQuit(0); };
    BuildGameScene(*app.scene, app.lua, services);
    app.RunFrames(2);
}

GameHarness::~GameHarness() { Input::Reset(); }

Status GameHarness::Run(const std::string& code) { return app.lua.RunString(code); }

std::string GameHarness::dataFolder() const { return dir ? dir->path() : std::string(); }

void GameHarness::FixedSteps(int n) {
    const Time& t = app.scene->time;
    // The small margin absorbs rounding in the summed time: from 1.0, three steps of 0.02 aim at
    // 1.059999, so a sum just under 1.06 starts no extra frame.
    double end = t.fixedTime + n * t.fixedDeltaTime - 1e-6;
    while (t.fixedTime < end) app.RunFrames(1);
}

}  // namespace bw::test
