#pragma once
#include <memory>
#include <vector>

#include "game/records/LogicAndOrReference.h"
#include "game/records/LogicConnection.h"
#include "game/records/LogicPartReference.h"

namespace bw {

/// The logic graph as saved with a project: part references, gates and connections in order.
class LogicData {
public:
    std::vector<std::shared_ptr<LogicPartReference>> PartReferences;
    std::vector<std::shared_ptr<LogicAndOrReference>> AndOrReferences;
    std::vector<std::shared_ptr<LogicConnection>> Connections;
};

}  // namespace bw
