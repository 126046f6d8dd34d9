#pragma once
#include <memory>

#include "game/records/RopeType.h"

namespace bw {

class Mesh;
class Texture;

/// The drawn cord of ropes and the winch: a strip two units long hanging along its own -y from
/// its origin, stretched to a length d by a y scale of d × 0.5 and patterned per kind; the pattern
/// repeats along the cord when the material's texture scale is (1, d × 0.5).
class RopeCord {
public:
    /// The strip, `width` world units wide, uvs 0..1 across and along.
    static std::shared_ptr<Mesh> Strip(float width);
    /// One tile of the kind's pattern (a twisted rope, chain links, a banded elastic, a plain bar,
    /// coil turns), shared by every cord of that kind; tiles repeat along the cord.
    static std::shared_ptr<Texture> Pattern(RopeType type);
    /// The knot marker: a small ring.
    static std::shared_ptr<Mesh> Knot(float radius);
};

}  // namespace bw
