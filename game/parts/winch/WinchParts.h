#pragma once

namespace bw {

class PartKindRegistry;

/// The winch (library number 75): a drum with a hook on a rope it pays out and reels in.
void RegisterWinchParts(PartKindRegistry& registry);

}  // namespace bw
