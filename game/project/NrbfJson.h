#pragma once
#include <nlohmann/json.hpp>

#include "engine/platform/Result.h"
#include "game/project/NrbfGraph.h"

namespace bw::nrbf {

/// The graph as JSON, for people and scripts: libraries, classes with typed members, and the
/// objects by index ({"ref": i} links them); floats keep their exact value, non-finite ones
/// as "NaN", "Infinity", "-Infinity".
nlohmann::json GraphToJson(const Graph& g);
/// The graph of such JSON, checked: every index, type and value, or the first thing wrong.
Result<Graph> GraphFromJson(const nlohmann::json& j);

}  // namespace bw::nrbf
