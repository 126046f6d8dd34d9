#pragma once
#include <functional>
#include <memory>

#include "engine/app/AppOptions.h"
#include "engine/app/Frontend.h"
#include "engine/scene/Scene.h"
#include "engine/script/LuaHost.h"

namespace bw {

/// The program: options, platform set-up, the scene, the frontend and the automation console.
class App {
public:
    static App* instance;

    explicit App(AppOptions options);
    ~App();

    AppOptions options;
    std::unique_ptr<Scene> scene;
    LuaHost lua;
    std::unique_ptr<Frontend> frontend;
    /// Asked when the player closes the window: true ends the game now, false when the game
    /// asks first (and ends it through `RequestQuit` if the player agrees). Unset: it ends.
    std::function<bool()> confirmClose;

    /// Resolves folders, opens the log and the settings store. Fails on an unusable data folder.
    Status InitPlatform(const std::string& exePath, const std::string& sourceDataDir);
    /// Runs the game: the script if one was given, else frames until closed or `--frames`.
    /// Returns the process exit code.
    int Run();
    /// Advances n frames of `options.frameTime` each (what `frames(n)` in a script does).
    void RunFrames(int n);
    /// One frame of dt seconds: input, fixed steps, update, drawing, end of frame.
    void StepFrame(float dt);
    void RequestQuit(int code);
    /// Writes the last drawn frame as a PNG at `path`: the screenshot service the game takes
    /// its pictures through (and the `screenshot` verb uses).
    Status Screenshot(const std::string& path);
    bool quitRequested() const { return quit_; }

private:
    void RegisterBaseVerbs();
    bool quit_ = false;
    int exitCode_ = 0;
};

}  // namespace bw
