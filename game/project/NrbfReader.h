#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/platform/Result.h"
#include "game/project/NrbfGraph.h"

namespace bw::nrbf {

/// Reads a record stream into a graph. Built for untrusted bytes: no recursion, no allocation
/// beyond what the remaining bytes can back, every id checked; a failure is one text
/// "offset N: reason" and no graph.
class NrbfReader {
public:
    /// Decodes a whole stream from its header to its message end.
    static Result<Graph> Read(const uint8_t* data, size_t size);
};

}  // namespace bw::nrbf
