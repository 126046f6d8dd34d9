#pragma once
#include <memory>

#include "engine/platform/Result.h"
#include "game/project/NrbfGraph.h"
#include "game/records/WorldData.h"

namespace bw {

/// Turns a file's object graph back into a project, checking every class, member type and list
/// on the way. A graph that is not a project, or whose root is not a WorldData, fails as a whole
/// with one text naming the record and member. Objects referenced twice come back shared.
class ProjectDecoder {
public:
    /// The project held by `g`, or why it is not one.
    static Result<std::shared_ptr<WorldData>> FromGraph(const nrbf::Graph& g);
};

}  // namespace bw
