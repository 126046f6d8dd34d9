#include <functional>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/history/SimulationControlUI.h"
#include "game/shell/CanvasController.h"
#include "game/shell/UIButton.h"

namespace bw {

namespace {

Object* MakeButton(Scene& scene, Object* parent, const char* name, const char* text,
                   const char* tooltip, std::function<void(SimulationControlUI&)> fn) {
    Object* o = scene.CreateObject(name, parent);
    auto* b = o->AddComponent<UIButton>();
    b->text = text;
    b->tooltip = tooltip;
    b->onClick = [fn = std::move(fn)] {
        if (auto* s = SimulationControlUI::instance) fn(*s);
    };
    return o;
}

// Wide enough for the longest caption of play, pause and rewind in every language shipped.
constexpr float kSteadyWidth = 8.5f;

}  // namespace

SimulationControlUI* BuildSimulationControls(Scene& scene) {
    Object* o = scene.CreateObject("Simulation Control");
    auto* sim = o->AddComponent<SimulationControlUI>();
    if (auto* canvas = CanvasController::instance)
        sim->customControlsRect = canvas->customControlsView;
    Object* window = scene.Find("Simulation Controls");
    if (!window) return sim;
    // Tooltips name the shortcut keys; the captions are the translation keys. Undo and redo
    // come first: the row hangs from the right edge of the screen, so play, pause and rewind
    // (of one width each) keep their places when undo and redo come and go.
    sim->undoButton = MakeButton(scene, window, "Undo Button", "Undo", "Undo (Ctrl+Z)",
                                 [](SimulationControlUI& s) { s.Undo(); });
    sim->redoButton =
        MakeButton(scene, window, "Redo Button", "Redo", "Redo (Ctrl+Y, Ctrl+Shift+Z)",
                   [](SimulationControlUI& s) { s.Redo(); });
    sim->resetButton = MakeButton(scene, window, "Rewind Button", "Rewind", "Rewind (R)",
                                  [](SimulationControlUI& s) { s.Reset(); });
    sim->playButton = MakeButton(scene, window, "Play Button", "Play", "Play (Space)",
                                 [](SimulationControlUI& s) { s.Play(s.controlsSaveOrInherit); });
    sim->pauseButton = MakeButton(scene, window, "Pause Button", "Pause", "Pause (Space)",
                                  [](SimulationControlUI& s) { s.Pause(s.controlsSaveOrInherit); });
    for (Object* b : {sim->resetButton.get(), sim->playButton.get(), sim->pauseButton.get()})
        b->GetComponent<UIButton>()->leastWidth = kSteadyWidth;
    // The world starts paused with an empty history.
    sim->pauseButton->SetActive(false);
    sim->undoButton->SetActive(false);
    sim->redoButton->SetActive(false);
    return sim;
}

}  // namespace bw
