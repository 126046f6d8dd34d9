#pragma once
#include <functional>
#include <string>

namespace bw {

/// Plain log lines, without levels or prefixes, to stderr and the log file.
class Log {
public:
    /// Writes one line (a trailing newline is added).
    static void Line(const std::string& text);
    /// Opens (appends to) the log file; lines before this go to stderr only.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    /// Silences stderr (the file and sinks still get every line); tests use it.
    static void SetQuiet(bool quiet);
    /// Extra receivers of every line, e.g. tests that check what was logged.
    using Sink = std::function<void(const std::string&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

}  // namespace bw
