#pragma once
#include <string>

#include "engine/platform/Result.h"

namespace bw {

/// The folders the program reads and writes. Resolved once at start-up by `Configure`.
class Paths {
public:
    /// Persistent data folder (saves, downloads): `$XDG_DATA_HOME/boxwright` or `--data-dir`.
    static const std::string& persistentDataPath();
    /// Read-only data folder shipped with the program: `BOXWRIGHT_DATA`, else `data/` beside the
    /// binary, else the install prefix's `share/boxwright`, else the source tree's.
    static const std::string& dataPath();
    /// Folder of the settings store.
    static const std::string& configPath();
    /// Full path of the log file.
    static const std::string& logFile();

    /// Resolves every folder. With a non-empty `dataDir`, all three writable places move under
    /// it so tests and scripts run isolated. Creates the writable folders; fails when it cannot.
    static Status Configure(const std::string& dataDir, const std::string& exePath,
                            const std::string& sourceDataDir);
    /// An XDG base folder: the variable when it holds an absolute path, else $HOME + fallback.
    static std::string XdgDir(const char* var, const char* homeFallback);
};

}  // namespace bw
