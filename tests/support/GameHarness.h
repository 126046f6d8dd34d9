#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "game/GameScene.h"

namespace bw::test {

class TempDir;

/// The whole game built headless as the program builds it (the app, the game scene, its verbs),
/// for tests, benchmarks and samples that drive it through input, frames and the console.
class GameHarness {
public:
    struct Options {
        /// Folders, settings and the log in a fresh temporary folder, with the source tree's data.
        bool ownDataFolder = false;
        /// The "language" setting the game starts in (empty: the store's).
        std::string language = {};
        /// Replaces the app's screenshot service (the picture saving takes); unset: the app's.
        std::function<Status(const std::string& path)> screenshot = {};
    };

    GameHarness() : GameHarness(Options{}) {}
    explicit GameHarness(Options options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    /// Runs console code against the game; the Lua error when it fails.
    Status Run(const std::string& code);
    /// Advances n frames of the app's frame time.
    void Frames(int n) { app.RunFrames(n); }
    /// Runs frames until `n` more whole physics steps have run (a frame may hold several or none).
    void FixedSteps(int n);
    Scene& scene() { return *app.scene; }
    /// The temporary data folder (empty without `ownDataFolder`).
    std::string dataFolder() const;

    std::unique_ptr<TempDir> dir;
    App app{AppOptions{}};
};

}  // namespace bw::test
