#pragma once

namespace bw {

/// Something a flame lights when it touches it (a bomb's fuse). Part kinds add it beside their
/// part class; the flame finds it among the components of the collider's own object.
class Ignitable {
public:
    virtual ~Ignitable() = default;
    /// A flame touched it.
    virtual void IgniteBomb() = 0;
};

}  // namespace bw
