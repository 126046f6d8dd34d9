/*
 * Finds which target answers a press, climbing from the hit object so that the nearest taker wins.
 */
#include "game/parts/common/PressTarget.h"

#include "engine/scene/Object.h"

namespace bw {

PressTarget* PressTarget::Find(const Object& hit) {
    for (const Object* o = &hit; o; o = o->parent())
        for (PressTarget* t : o->GetComponents<PressTarget>())
            if (t->TakesPressOn(hit)) return t;
    return nullptr;
}

}  // namespace bw
