#pragma once
#include "game/project/NrbfGraph.h"
#include "game/records/WorldData.h"

namespace bw {

/// Turns a project into the object graph the file holds: every record a class of the project
/// library, lists as the platform's generic list, enumerations as objects with "value__". A
/// record, vector or caption array shared in memory becomes one object referenced twice.
class ProjectEncoder {
public:
    /// The graph of `world`; null pointers become null references.
    static nrbf::Graph ToGraph(const WorldData& world);
};

}  // namespace bw
