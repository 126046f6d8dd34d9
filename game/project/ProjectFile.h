#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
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
};

}  // namespace bw
