#pragma once
#include <string>

#include "engine/platform/Result.h"

namespace bw {

/// The command line of the game.
struct AppOptions {
    bool headless = false;
    int frames = -1;         ///< stop after this many frames (-1: run until closed)
    std::string script;      ///< Lua file to run against the game
    std::string dataDir;     ///< moves saves, settings and the log under this folder
    std::string screenshot;  ///< PNG of the last frame, written at exit
    std::string project;     ///< project file to open at start (the one plain argument)
    std::string server;      ///< the community service's address for this run (http(s)://)
    bool help = false;
    bool version = false;
    /// Gather the phrases shown while playing and write them as a fresh phrase table at exit.
    bool collectPhrases = false;
    /// A script run starts as a player's does: the start screen, then what a first run offers.
    bool playerStart = false;
    float frameTime =
        1.f / 60.f;  ///< seconds per frame when the clock is fixed (headless, scripts)

    /// Parses argv; unknown options and bad values are an error naming them.
    static Result<AppOptions> Parse(int argc, char** argv);
    static const char* Usage();
};

}  // namespace bw
