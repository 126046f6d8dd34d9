/*
 * Shows the colour and material panel beside the drawing tools and tells a shape being drawn where
 * the pointer is, whether it is held and how far the view is zoomed. `BuildShapeTools` puts both
 * selectors and the view on one object, then publishes the drawing host. On each GUI pass the view
 * reads the tool bar's mode and the selectors' state and sends presses back to the selectors, so
 * it keeps no state of its own. The host likewise looks up the click controller on every call.
 */
#include "game/editor/ShapeTools.h"

#include <imgui.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Controls.h"
#include "engine/ui/GuiComponent.h"
#include "game/core/PrefabController.h"
#include "game/editor/ClickController.h"
#include "game/editor/ToolUI.h"
#include "game/parts/common/MaterialSelector.h"
#include "game/parts/common/PaintColorSelector.h"
#include "game/parts/common/ShapeDrawingHost.h"
#include "game/shell/PhraseCollector.h"

namespace bw {

namespace {

class EditorShapeDrawing : public ShapeDrawingHost {
public:
    // The mouse button wins; otherwise only the first touch counts. A touch that is still listed
    // but has ended or been cancelled reads as released, so a shape can be finished on that frame.
    bool PointerHeld() const override {
        if (Input::GetWorldMouseButton(0)) return true;
        if (Input::touchCount() == 0) return false;
        TouchPhase ph = Input::GetTouch(0).phase;
        return ph != TouchPhase::Ended && ph != TouchPhase::Canceled;
    }
    Vector2 PointerWorld() const override {
        auto* cc = ClickController::instance;
        return cc ? cc->GetMousePosition().xy() : Vector2{};
    }
    float Zoom() const override {
        // Without a click controller the zoom reads 10, so callers get a usable non-zero number.
        return ClickController::instance ? ClickController::instance->zoom : 10.f;
    }
    void FreezeCamera(bool frozen) override {
        if (auto* cc = ClickController::instance) cc->freezeCamera = frozen;
    }
    void ReleaseDrag() override {
        if (auto* cc = ClickController::instance) cc->ReleaseMouseJoint();
    }
};

// Static and stateless: `ShapeDrawingHost::instance` points here, and the pointer stays valid when
// a scene goes away.
EditorShapeDrawing gDrawing;

ImVec4 Im(Color c) { return {c.r, c.g, c.b, c.a}; }

// The mean colour of a picture: the swatch a material's button shows.
Color MeanColor(const Texture* t) {
    // White stands in for a missing or empty picture, which also keeps the pixel count used as a
    // divisor below from being zero.
    if (!t || t->image().empty()) return Color::white();
    const auto& px = t->image().pixels();
    double r = 0, g = 0, b = 0;
    // Pixels are four values each. The fourth is left out of the sums and does not weight them, so
    // transparent pixels count as much as opaque ones.
    size_t n = px.size() / 4;
    for (size_t i = 0; i < n; ++i) {
        r += px[4 * i];
        g += px[4 * i + 1];
        b += px[4 * i + 2];
    }
    // Averages, then scales 0..255 to 0..1: two pixels with red 255 and 0 give 255 / 2 / 255 =
    // 0.5.
    return {static_cast<float>(r / n / 255), static_cast<float>(g / n / 255),
            static_cast<float>(b / n / 255), 1};
}

bool ShowsPanel(ToolMode m) {
    return m == ToolMode::Paint || m == ToolMode::DrawPolygon || m == ToolMode::DrawSquare ||
           m == ToolMode::DrawCircle;
}

/// The paint colour strip and the material choices, shown while the paint or a draw tool is in
/// use. Controls register as "Paint Color" (the preview, opening the strip), "Paint Color <i>"
/// (strip column i), "No Color", "Material" (opening the choices) and "Material <name>".
class ShapeToolsView : public GuiComponent {
public:
    void OnGUI() override {
        auto* ui = ToolUI::instance;
        auto* paint = PaintColorSelector::instance;
        auto* mat = MaterialSelector::instance;
        // The material selector is not required here: the colour half works without it, and it is
        // tested again before the materials are drawn.
        if (!ui || !paint || !ShowsPanel(ui->toolMode)) return;
        const ImGuiIO& io = ImGui::GetIO();
        // The pivot {1, 0} pins the window's top right corner, so the panel grows left and down as
        // the strip or the choices open. On a display 1280 wide that corner sits at x = 1268.
        ImGui::SetNextWindowPos({io.DisplaySize.x - 12, 60}, ImGuiCond_Always, {1, 0});
        ImGui::SetNextWindowBgAlpha(0.85f);
        ImGui::Begin("###Paint And Material", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                         ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav |
                         ImGuiWindowFlags_NoSavedSettings);
        ui::NamedWindow("Paint And Material");
        std::string label = PhraseCollector::Localize("Paint Color");
        ImGui::TextUnformatted(label.c_str());
        ImGui::SameLine();
        if (ui::Named("Paint Color",
                      ImGui::ColorButton("##preview", Im(paint->clearImage), 0, {40, 22})))
            paint->ClickButton();
        if (paint->disabledImage) {
            ImGui::SameLine();
            std::string none = PhraseCollector::Localize("No Color");
            ImGui::TextDisabled("%s", none.c_str());
        }
        if (paint->paintSelectorWindow) {
            int n = static_cast<int>(paint->colorTextureMap.size());
            // No horizontal gap, so neighbouring columns of the strip touch. The matching pop must
            // stay inside the same branch.
            ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {0, 2});
            for (int i = 0; i < n; ++i) {
                // Nineteen colours to a line: at i = 0, 19, 38 the remainder is 0, `SameLine` is
                // skipped and a new line begins.
                if (i % 19) ImGui::SameLine();
                // The buttons share the label "##c"; the pushed index is what gives each its own
                // ImGui identity.
                ImGui::PushID(i);
                bool hit =
                    ImGui::ColorButton("##c", Im(paint->colorTextureMap[static_cast<size_t>(i)]),
                                       ImGuiColorEditFlags_NoTooltip, {14, 22});
                // Passes the middle of the column as a 0..1 slider place: with 4 colours, column 1
                // gives 1.5 / 4 = 0.375, halfway between its edges 0.25 and 0.5. Aiming at an edge
                // would leave the choice between two columns to rounding.
                if (ui::Named("Paint Color " + std::to_string(i), hit))
                    paint->SetColorFromSlider((static_cast<float>(i) + 0.5f) /
                                              static_cast<float>(n));
                ImGui::PopID();
            }
            ImGui::PopStyleVar();
            std::string none = PhraseCollector::Localize("No Color");
            // The registered name stays in English while the caption is translated, so the control
            // is found by the same name in every language.
            if (ui::Named("No Color", ImGui::Button(none.c_str()))) paint->ClearColor();
        }
        // Painting changes colour only; the material choices belong to the three shape tools.
        if (mat && ui->toolMode != ToolMode::Paint) DrawMaterials(*mat);
        ImGui::End();
    }

private:
    // Must run between the panel's `Begin` and `End`, as its widgets go into the window that is
    // open.
    static void DrawMaterials(MaterialSelector& mat) {
        ImGui::Separator();
        const MaterialPrefabs* chosen = mat.materialPrefab();
        std::string caption = PhraseCollector::Localize("Material") + ": " +
                              (chosen ? PhraseCollector::Localize(chosen->Name) : std::string("-"));
        if (chosen) {
            ImGui::ColorButton("##chosen", Im(MeanColor(chosen->Sprite.get())),
                               ImGuiColorEditFlags_NoTooltip, {22, 22});
            ImGui::SameLine();
        }
        if (ui::Named("Material", ImGui::Button(caption.c_str()))) mat.OnClick();
        // Read after the button above, so a change `OnClick` makes to the flag shows in this same
        // pass. `materials` stays null when no prefab controller was there at build time.
        if (!mat.optionsSlidingWindow || !mat.materials) return;
        for (int i = 0; i < mat.Count(); ++i) {
            const MaterialPrefabs& m = (*mat.materials)[static_cast<size_t>(i)];
            ImGui::PushID(i);
            // The swatch is only a picture, its click result is dropped; the radio button beside
            // it does the choosing.
            ImGui::ColorButton("##sprite", Im(MeanColor(m.Sprite.get())),
                               ImGuiColorEditFlags_NoTooltip, {22, 22});
            ImGui::SameLine();
            std::string name = PhraseCollector::Localize(m.Name);
            if (ui::Named("Material " + m.Name,
                          ImGui::RadioButton(name.c_str(), i == mat.materialPrefabID)))
                mat.SetMaterial(static_cast<float>(i));
            ImGui::PopID();
        }
    }
};

}  // namespace

void BuildShapeTools(Scene& scene) {
    Object* o = scene.CreateObject("Paint And Material");
    o->AddComponent<PaintColorSelector>();
    auto* mat = o->AddComponent<MaterialSelector>();
    // Takes the address of the controller's own list, not a copy, so the list has to outlive the
    // selector. The controller is looked up only here, which is why it must exist before this
    // call.
    if (auto* prefabs = PrefabController::instance) mat->materials = &prefabs->MaterialPrefabs;
    o->AddComponent<ShapeToolsView>()->guiOrder = 30;
    ShapeDrawingHost::instance = &gDrawing;
}

}  // namespace bw
