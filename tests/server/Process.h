#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace bw::test {

/// The built boxwright-server as a child process: started with arguments, its port read from
/// its first line, ended by signal.
class ServerProcess {
public:
    explicit ServerProcess(const std::vector<std::string>& args);
    ~ServerProcess();
    bool running() const { return pid_ > 0; }
    int port() const { return port_; }
    /// Sends `sig` and waits; the exit status as waitpid reports it.
    int Signal(int sig);

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

/// Runs the server binary to completion with `input` on its standard input; its exit code, and
/// its standard output in `out`.
int RunServerCommand(const std::vector<std::string>& args, const std::string& input,
                     std::string& out);

}  // namespace bw::test
