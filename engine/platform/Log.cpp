/*
 * Sends each line to stderr, the log file and the registered sinks, in that order. All calls share
 * one LogState.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <map>

namespace bw {

namespace {
struct LogState {
    FILE* file = nullptr;
    bool quiet = false;
    int nextSink = 1;
    std::map<int, Log::Sink> sinks;
};
// Built on first use, so logging works even from the initializers of other static objects.
LogState& S() {
    static LogState s;
    return s;
}
}  // namespace

void Log::Line(const std::string& text) {
    auto& s = S();
    if (!s.quiet) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file) {
        std::fwrite(text.data(), 1, text.size(), s.file);
        std::fputc('\n', s.file);
        // Flushed after each line, so lines already written survive a crash of the program.
        std::fflush(s.file);
    }
    // Copy so a sink may remove itself while we iterate.
    auto sinks = s.sinks;
    // Sinks run in ascending id order. One removed by an earlier sink still receives the current
    // line.
    for (auto& [id, sink] : sinks) sink(text);
}

bool Log::OpenFile(const std::string& path) {
    CloseFile();
    S().file = std::fopen(path.c_str(), "a");
    return S().file != nullptr;
}

void Log::CloseFile() {
    if (S().file) std::fclose(S().file);
    S().file = nullptr;
}

void Log::SetQuiet(bool quiet) { S().quiet = quiet; }

int Log::AddSink(Sink sink) {
    // Ids start at 1 and aren't reused after removal.
    int id = S().nextSink++;
    S().sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) { S().sinks.erase(id); }

}  // namespace bw
