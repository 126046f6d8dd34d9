#pragma once
#include "game/editor/tools/ToolHandler.h"

namespace bw {

class PrefabController;

/// A shape drawing tool (polygon, rectangle, circle): a press on empty space puts down the
/// shape's library template, which the player then draws; a press on a part holds it.
class DrawShapeTool : public ToolHandler {
public:
    /// `which`: the library index the prefab controller keeps for this shape.
    explicit DrawShapeTool(int PrefabController::*which) : which_(which) {}
    int EmptySpaceTemplate() const override;

private:
    int PrefabController::*which_;
};

}  // namespace bw
