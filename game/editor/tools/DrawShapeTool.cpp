/*
 * Reads the shape's template index from the prefab controller, or gives -1 without one.
 */
#include "game/editor/tools/DrawShapeTool.h"

#include "game/core/PrefabController.h"

namespace bw {

int DrawShapeTool::EmptySpaceTemplate() const {
    auto* prefabs = PrefabController::instance;
    return prefabs ? prefabs->*which_ : -1;
}

}  // namespace bw
