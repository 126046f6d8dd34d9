#pragma once
#include <string>

#include "engine/render/Image.h"

namespace bw {

/// Generated surface pictures of the materials, tileable, one world unit per tile.
class MaterialTextures {
public:
    /// "wood", "metal", "rubber", "stone", "ice", "plastic", "glass"; other names: plain white.
    static Image Make(const std::string& kind, int size = 64);
};

}  // namespace bw
