#pragma once
#include <string>

#include "game/records/WorldData.h"

namespace bw {

/// A canonical text of a project's whole content, one "path=value" line per field: floats by
/// their bits, strings escaped, absent values as null, and every record or caption array numbered
/// "#k" where first met and "@k" where met again. Two projects have the same content and the
/// same sharing exactly when their texts are equal; the interop peer prints the same text.
std::string DescribeProject(const WorldData& world);

}  // namespace bw
