#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace bw {

class Object;

/// The thin lines a slider controller or a signal motor draws from its antenna to what it
/// drives: one child object of the antenna per target, drawn in world space.
class SignalWires {
public:
    /// Makes the count of wires `count`: the surplus destroyed, the missing made under `antenna`.
    static void Resize(std::vector<Ref<Object>>& wires, Object& antenna, size_t count);
    /// One wire under `antenna`, not yet aimed.
    static Object* Make(Object& antenna);
    /// Destroys the first wire (its target went away).
    static void DropFirst(std::vector<Ref<Object>>& wires);
    /// Wire `i` runs from its antenna to the world point `to`.
    static void Aim(Object& wire, Vector3 to);
};

}  // namespace bw
