/*
 * Starts the server binary as a child process with its standard input and output on pipes. One
 * path keeps a server running, learns its port from the first line it prints and later ends it by
 * signal; the other runs a single command to its end and collects the output. Both must reap their
 * child.
 */
#include "Process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace bw::test {
namespace {

pid_t Spawn(const std::vector<std::string>& args, int& outFd, int* inFd) {
    int out[2], in[2];
    if (pipe(out) != 0 || pipe(in) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(in[0], 0);
        // Its request lines would drown the test's own report.
        if (getenv("BW_SERVER_LOG") == nullptr) freopen("/dev/null", "w", stderr);
        close(out[0]);
        // Without this the child would hold a writing end of its own input and never see it end.
        close(in[1]);
        std::vector<char*> argv;
        std::string bin = BW_SERVER_BINARY;
        argv.push_back(bin.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(bin.c_str(), argv.data());
        // _exit skips the exit handlers and buffered output copied from the test process.
        _exit(127);
    }
    // The parent drops its writing end, otherwise reading the output would not end when the child
    // exits.
    close(out[1]);
    close(in[0]);
    outFd = out[0];
    if (inFd)
        *inFd = in[1];
    else
        close(in[1]);
    return pid;
}

}  // namespace

ServerProcess::ServerProcess(const std::vector<std::string>& args) {
    int out = -1;
    pid_ = Spawn(args, out, nullptr);
    if (pid_ <= 0) return;
    // "boxwright-server listening on http://127.0.0.1:PORT"
    std::string line;
    char c;
    while (read(out, &c, 1) == 1 && c != '\n') line += c;
    close(out);
    // The port follows the last colon; the URL has an earlier one after "http".
    const size_t colon = line.rfind(':');
    if (line.find("listening") == std::string::npos || colon == std::string::npos) {
        Signal(SIGKILL);
        return;
    }
    port_ = std::atoi(line.c_str() + colon + 1);
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) Signal(SIGKILL);
}

// Sends the signal, waits for the child and returns its raw wait status, or -1 if there is none.
// Clearing `pid_` keeps the destructor from signalling a number the system may have reused.
int ServerProcess::Signal(int sig) {
    if (pid_ <= 0) return -1;
    kill(pid_, sig);
    int status = 0;
    // A server that does not stop within half a minute (a shutdown stuck on a connection) is
    // killed, so the test reports what it sees instead of hanging until the run's time limit.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= until) {
            std::fprintf(stderr, "server %d did not stop on signal %d: killed\n", pid_, sig);
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        usleep(2000);
    }
    pid_ = -1;
    return status;
}

int RunServerCommand(const std::vector<std::string>& args, const std::string& input,
                     std::string& out) {
    int outFd = -1, inFd = -1;
    const pid_t pid = Spawn(args, outFd, &inFd);
    if (pid <= 0) return -1;
    if (!input.empty() && write(inFd, input.data(), input.size()) < 0) {
    }
    // Closing the input gives the command its end of file, so it must come before the read loop.
    close(inFd);
    char buf[4096];
    for (ssize_t n; (n = read(outFd, buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    close(outFd);
    int status = 0;
    waitpid(pid, &status, 0);
    // A command ended by a signal gives -1, which differs from any real exit code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace bw::test
