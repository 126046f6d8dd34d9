/*
 * Shows the placeholder only when the area has no other child that is staying.
 */
#include "game/shell/ChildrenDetector.h"

#include "engine/scene/Object.h"

namespace bw {

void ChildrenDetector::Refresh() {
    Object* placeholder = ObjWhenEmpty.get();
    Object* area = ourRect.get();
    if (!placeholder || !area) return;
    bool empty = true;
    // Inactive children still count as content; those awaiting destruction do not.
    for (const Object* c : area->children())
        if (c != placeholder && !c->destroyPending()) empty = false;
    placeholder->SetActive(empty);
}

}  // namespace bw
