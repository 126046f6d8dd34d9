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

// ImGui writes into a fixed buffer; growing the string keeps the text whole.
int GrowString(ImGuiInputTextCallbackData* data) {
    if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
        auto* s = static_cast<std::string*>(data->UserData);
        s->resize(static_cast<size_t>(data->BufTextLen));
        data->Buf = s->data();
    }
    return 0;
}
}  // namespace

bool InputString(const char* id, std::string& text, int flags) {
    return ImGui::InputText(id, text.data(), text.capacity() + 1,
                            flags | ImGuiInputTextFlags_CallbackResize, GrowString, &text);
}

bool InputStringMultiline(const char* id, std::string& text, Vector2 size) {
    return ImGui::InputTextMultiline(id, text.data(), text.capacity() + 1, {size.x, size.y},
                                     ImGuiInputTextFlags_CallbackResize, GrowString, &text);
}

bool Named(const std::string& name, bool itemResult, Vector2 pivot) {
    ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    RegisterTopDown(name, a, {b.x - a.x, b.y - a.y}, pivot);
    return itemResult;
}

void NamedWindow(const std::string& name, Vector2 pivot) {
    RegisterTopDown(name, ImGui::GetWindowPos(), ImGui::GetWindowSize(), pivot);
}

}  // namespace bw::ui
