#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/records/WorldData.h"

namespace bw::test {

/// Projects built on the C++ side, by name, for the peer to read back: sharing, absent values,
/// every enumeration value, joints, ropes and logic.
std::vector<std::pair<std::string, std::shared_ptr<WorldData>>> ProbeGraphs();

}  // namespace bw::test
