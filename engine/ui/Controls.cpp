#include "engine/ui/Controls.h"

#include <imgui.h>

#include "engine/ui/ControlRects.h"

namespace bw::ui {

namespace {
// ImGui lays out from the top-left corner; the registry speaks screen pixels from the lower left.
void RegisterTopDown(const std::string& name, ImVec2 topLeft, ImVec2 size, Vector2 pivot) {
    float screenHeight = ImGui::GetIO().DisplaySize.y;
    ControlRects::shared().Register(name, {topLeft.x, screenHeight - (topLeft.y + size.y)},
                                    {size.x, size.y}, pivot);
}
}  // namespace

bool Named(const std::string& name, bool itemResult, Vector2 pivot) {
    ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    RegisterTopDown(name, a, {b.x - a.x, b.y - a.y}, pivot);
    return itemResult;
}

void NamedWindow(const std::string& name, Vector2 pivot) {
    RegisterTopDown(name, ImGui::GetWindowPos(), ImGui::GetWindowSize(), pivot);
}

}  // namespace bw::ui
