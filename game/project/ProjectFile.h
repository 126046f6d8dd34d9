#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Result.h"
#include "game/records/WorldData.h"

namespace bw {

/// Project files: the record stream of a WorldData graph, with no further framing.
class ProjectFile {
public:
    /// The bytes of a project file for `world`.
    static Result<std::vector<uint8_t>> Encode(const WorldData& world);
    /// The project of a file's bytes, or the reason it is not one ("offset N: ..." for a broken
    /// stream, "Record.member: ..." for a stream that is not a project). Nothing partial.
    static Result<std::shared_ptr<WorldData>> Decode(const uint8_t* data, size_t size);
    static Result<std::shared_ptr<WorldData>> Decode(const std::vector<uint8_t>& bytes) {
        return Decode(bytes.data(), bytes.size());
    }

    /// The largest project file we read: far above any machine a player builds (5,000 parts
    /// take a few megabytes), low enough that a stray huge file cannot exhaust memory.
    static constexpr size_t kMaxFileBytes = 64u << 20;
    /// Reads and decodes a project file. Only regular files up to `kMaxFileBytes` are read
    /// (a FIFO or device in the saves folder must not block or flood us); the error says why.
    static Result<std::shared_ptr<WorldData>> Read(const std::string& path);
};

}  // namespace bw
