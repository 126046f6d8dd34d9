#pragma once
#include "engine/scene/Component.h"

namespace bw {

/// The hot tongue of a rocket's flame: a trigger area that lights whatever it touches that can
/// be lit. Not a part of its own.
class Flame : public Component {
public:
    /// How many things it has lit (for automation).
    int lit = 0;

    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace bw
