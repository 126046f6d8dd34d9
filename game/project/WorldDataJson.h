#pragma once
#include <memory>
#include <string>

#include "engine/platform/Result.h"
#include "game/records/WorldData.h"

namespace bw {

class Part;

/// The automation console's JSON form of project records. Keys are the record field names
/// (`partsData`, `PartPrefab`, `lastPositions` as [x, y, z] arrays, ...); missing keys keep
/// the record defaults.
class WorldDataJson {
public:
    /// Parses a project; a syntax error or a non-object root is an error text.
    static Result<std::shared_ptr<WorldData>> Parse(const std::string& json);
    /// A part as the `parts()` verb lists it: pid, template, name, bodies, layer, settings.
    static std::string DescribePart(Part& p);
};

}  // namespace bw
