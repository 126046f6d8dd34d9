#pragma once

namespace bw {

class PartKindRegistry;

/// The utility parts: lamp (67), spray painter (68), platform (69), raft (70), fuel container
/// (71), fuel connector (72), liquid pump (73) and the unlisted liquid drop (74).
void RegisterUtilityParts(PartKindRegistry& registry);

}  // namespace bw
