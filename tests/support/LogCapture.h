/*
 * Collects log lines through a sink that holds this object's address, so the object must stay in
 * place until its destructor removes the sink. Lines are appended without a lock.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace bw::test {

/// Records every log line written while it lives.
class LogCapture {
public:
    LogCapture() {
        id_ = Log::AddSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~LogCapture() { Log::RemoveSink(id_); }
    bool Contains(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    int id_;
};

}  // namespace bw::test
