#pragma once
#include <cstdint>
#include <vector>

#include "engine/platform/Result.h"
#include "game/project/NrbfGraph.h"

namespace bw::nrbf {

/// Writes a graph as a record stream laid out as the standard formatter lays it out: the root
/// first, strings and value types inline, every other object at the top level in the order of
/// first reference and referenced by id; class metadata once per class, runs of nulls compressed.
/// Objects not reachable from the root are left out.
class NrbfWriter {
public:
    /// The stream's bytes, or the first inconsistency of the graph (a value that does not fit
    /// its declared type, a bad index).
    static Result<std::vector<uint8_t>> Write(const Graph& g);
};

}  // namespace bw::nrbf
