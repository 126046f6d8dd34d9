#pragma once
#include <array>

#include "game/core/Part.h"

namespace bw {

/// A drive core: a part with nothing of its own to do but what every part does (the air and
/// gravity fade with height around it as around any part).
class ImpulseDrive : public Part {
public:
    /// Every setting the class reads: none of its own.
    static constexpr std::array<const char*, 0> kSettingsRead = {};
};

}  // namespace bw
