/*
 * Reports fixed platform facts, reads the model and language from the system, and starts the
 * browser for web links. Each call queries the system afresh; the only state kept is OpenURL's
 * list of launched processes.
 */
#include "engine/platform/Device.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

#include "engine/platform/Log.h"

extern char** environ;

namespace bw {

std::string Device::platform() { return "LinuxPlayer"; }
bool Device::isDesktop() { return true; }

std::string Device::deviceModel() {
    std::ifstream f("/sys/devices/virtual/dmi/id/product_name");
    std::string name;
    if (f && std::getline(f, name) && !name.empty()) return name;
    // Without a readable, non-empty product name, the kernel name and machine type serve instead,
    // such as "Linux x86_64".
    utsname u;
    if (::uname(&u) == 0) return std::string(u.sysname) + " " + u.machine;
    return "PC";
}

std::string Device::deviceType() { return "Desktop"; }

std::string Device::systemLanguage() {
    const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string code;
    for (const char* v : vars) {
        const char* s = std::getenv(v);
        // The first variable that is set and not empty wins; later ones aren't consulted even if
        // its language is unknown.
        if (s && *s) {
            code = s;
            break;
        }
    }
    // Drops country, encoding and variant: "pt_BR.UTF-8" becomes "pt", and "C.UTF-8" becomes "C",
    // which counts as English below.
    code = code.substr(0, code.find_first_of("_.@"));
    static const std::map<std::string, std::string> names = {
        {"en", "English"}, {"ru", "Russian"}, {"de", "German"},     {"fr", "French"},
        {"es", "Spanish"}, {"it", "Italian"}, {"pt", "Portuguese"}, {"uk", "Ukrainian"},
        {"pl", "Polish"},  {"ja", "Japanese"}, {"zh", "Chinese"},   {"ko", "Korean"}};
    auto it = names.find(code);
    return it != names.end() ? it->second : (code.empty() || code == "C" || code == "POSIX" ? "English" : "Unknown");
}

bool Device::OpenURL(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        Log::Line("Not opening address " + url);
        return false;
    }
    // Openers that have finished since the last call are reaped now, so none lingers as a
    // zombie; a browser still running is left alone.
    static std::vector<pid_t> openers;
    // waitpid answers 0 only while the child still runs. A reaped child or an error both remove
    // the entry.
    std::erase_if(openers, [](pid_t p) { return ::waitpid(p, nullptr, WNOHANG) != 0; });
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid;
    // posix_spawnp returns an error number instead of setting errno. Success means that the opener
    // was started, not that a page appeared.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        Log::Line("Cannot open browser for " + url);
        return false;
    }
    openers.push_back(pid);
    return true;
}

}  // namespace bw
