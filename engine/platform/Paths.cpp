/*
 * Works out where the program keeps its files and stores the results in one shared PathState.
 * Configure must run first, since the getters return references to strings that are empty until
 * then. It picks the writable places, then the shipped data folder, and finally creates and checks
 * the writable ones.
 */
#include "engine/platform/Paths.h"

#include <unistd.h>

#include <cstdlib>

#include "engine/platform/Files.h"

namespace bw {

namespace {
struct PathState {
    std::string persistent, data, config, log;
};
PathState& P() {
    static PathState p;
    return p;
}

std::string ExeDir(const std::string& exePath) {
    char buf[4096];
    // readlink adds no terminator, so the string is built from the returned length. If the link
    // can't be read, the given path is used.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string exe = n > 0 ? std::string(buf, static_cast<size_t>(n)) : exePath;
    return Files::Parent(exe);
}
}  // namespace

const std::string& Paths::persistentDataPath() { return P().persistent; }
const std::string& Paths::dataPath() { return P().data; }
const std::string& Paths::configPath() { return P().config; }
const std::string& Paths::logFile() { return P().log; }

std::string Paths::XdgDir(const char* var, const char* homeFallback) {
    const char* v = std::getenv(var);
    // An empty or relative value counts as unset.
    if (v && v[0] == '/') return v;
    const char* home = std::getenv("HOME");
    // HOME follows the same rule as the variable: unless it is absolute, /tmp takes its place.
    std::string h = (home && home[0] == '/') ? home : "/tmp";
    return Files::Join(h, homeFallback);
}

Status Paths::Configure(const std::string& dataDir, const std::string& exePath,
                        const std::string& sourceDataDir) {
    auto& p = P();
    if (!dataDir.empty()) {
        std::string d = dataDir;
        if (d[0] != '/') {
            char cwd[4096];
            // Made absolute now, so a later change of working directory doesn't move the files.
            if (::getcwd(cwd, sizeof cwd)) d = Files::Join(cwd, d);
        }
        p.persistent = d;
        p.config = d;
        p.log = Files::Join(d, "boxwright.log");
    } else {
        p.persistent = Files::Join(XdgDir("XDG_DATA_HOME", ".local/share"), "boxwright");
        p.config = Files::Join(XdgDir("XDG_CONFIG_HOME", ".config"), "boxwright");
        p.log = Files::Join(Files::Join(XdgDir("XDG_STATE_HOME", ".local/state"), "boxwright"),
                            "boxwright.log");
    }

    // A non-empty variable is taken as it stands, without checking that the folder exists. The
    // later choices are tried in order, and the source folder is the unchecked last resort.
    const char* env = std::getenv("BOXWRIGHT_DATA");
    std::string exeDir = ExeDir(exePath);
    if (env && env[0])
        p.data = env;
    else if (Files::IsDirectory(Files::Join(exeDir, "data")))
        p.data = Files::Join(exeDir, "data");
    else if (std::string shared = Files::Join(Files::Parent(exeDir), "share/boxwright");
             Files::IsDirectory(shared))
        p.data = shared;  // installed: <prefix>/games/boxwright reads <prefix>/share/boxwright
    else
        p.data = sourceDataDir;

    // The shipped data folder isn't included, as it is only read. With a given dataDir all three
    // entries are the same folder, and creating it again simply succeeds.
    for (const std::string& dir : {p.persistent, p.config, Files::Parent(p.log)}) {
        Status s = Files::CreateDirectory(dir);
        if (!s) return Status::Fail("data folder " + dir + " unusable: " + s.error);
        // A folder that already existed may still refuse writes, so this is tested separately.
        if (::access(dir.c_str(), W_OK) != 0)
            return Status::Fail("data folder not writable: " + dir);
    }
    return Status::Ok();
}

}  // namespace bw
