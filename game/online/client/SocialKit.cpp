#include "game/online/client/SocialKit.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "engine/platform/Log.h"
#include "game/online/client/ServerHandler.h"

extern char** environ;

namespace bw {

bool DesktopSocialKit::OpenBrowser(const std::string& url) {
    // Only a web address is handed on, as one argument and never through a shell.
    if (!ServerHandler::IsAbsoluteAddress(url)) return false;
    pid_t pid = 0;
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Line("The browser could not be opened");
        return false;
    }
    // xdg-open hands the address to the browser and ends; its exit is collected off the frame.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
}

}  // namespace bw
