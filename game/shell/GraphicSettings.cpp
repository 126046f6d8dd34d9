/*
 * Lets the player pick graphics quality and button size, and holds both picks back until they are
 * applied. `Open` loads the stored values into `quality` and `buttonSize`, the setters change only
 * those fields and bring up a separate Apply window, and `ApplySettings` stores them and passes
 * them on. Button size exists in two units: a factor in the fields and choices, and that factor
 * times `kUsualButtonSize` in the store.
 */
#include "game/shell/GraphicSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Settings.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/shell/CanvasController.h"
#include "game/shell/MenuEntry.h"
#include "game/shell/RadioButtons.h"
#include "game/shell/ShellWindows.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/UIButton.h"

namespace bw {

GraphicSettings* GraphicSettings::instance = nullptr;

namespace {

using Choice = ShellChoice;
constexpr Choice kQualities[] = {{"Quality Normal", "Normal", 1}, {"Quality High", "High", 2}};
// Factors of the usual size, all inside the range that `SetButtonSize` allows.
constexpr Choice kSizes[] = {{"Buttons Small", "Small", 0.75f},
                             {"Buttons Normal", "Normal", 1.0f},
                             {"Buttons Large", "Large", 1.25f},
                             {"Buttons Huge", "Huge", 1.5f}};

// The choice whose value is nearest `v`.
int Nearest(const Choice* choices, size_t n, float v) {
    // Returns an index, not a value, and needs at least one choice. For sizes, 1.1 is 0.1 from
    // Normal and 0.15 from Large, giving index 1; a tie such as 0.875 keeps the earlier choice,
    // Small.
    size_t best = 0;
    for (size_t i = 1; i < n; ++i)
        if (std::fabs(choices[i].value - v) < std::fabs(choices[best].value - v)) best = i;
    return static_cast<int>(best);
}

}  // namespace

GraphicSettings* GraphicSettings::Build(Scene& scene) {
    SlidingWindow* w =
        MakeShellWindow(scene, "Graphics Window", {1, 0.5f}, {360, 0, 0}, "Graphics", 20);
    Object* o = w->object();
    auto* g = o->AddComponent<GraphicSettings>();
    g->ourWindow = w;
    Ref<GraphicSettings> self = g;
    AddShellLabel(scene, o, "Quality Label", "Graphics Quality");
    // The callbacks receive a choice's value, not its index, and go through the setters, so a pick
    // alone stores nothing.
    g->qualitySlider = AddShellChoices(scene, o, "Quality Choices", kQualities,
                                       std::size(kQualities), [self](float v) {
                                           if (self) self->SetGraphicsQuality(v);
                                       });
    AddShellLabel(scene, o, "Button Size Label", "Button Size");
    g->buttonSizeSlider = AddShellChoices(scene, o, "Button Size Choices", kSizes,
                                          std::size(kSizes), [self](float v) {
                                              if (self) self->SetButtonSize(v);
                                          });
    // The name begins with "Close ", which is how `EscapeCloser` finds this button and presses it
    // for Escape.
    Object* close = scene.CreateObject("Close Graphics Button", o);
    auto* cb = close->AddComponent<UIButton>();
    cb->text = "Close";
    cb->onClick = [self] {
        if (self) self->Close();
    };

    // Apply sits in a window of its own so that it can slide in and out while the settings window
    // stays open.
    SlidingWindow* apply = MakeShellWindow(scene, "Graphics Apply", {0.5f, 1}, {0, 160, 0}, "", 25);
    g->applyButton = apply;
    Object* ab = scene.CreateObject("Apply Button", apply->object());
    auto* b = ab->AddComponent<UIButton>();
    b->text = "Apply";
    b->onClick = [self] {
        if (self) self->ApplySettings();
    };

    AddMenuEntry(scene, "Graphics Button", "Graphics", [self] {
        if (self) self->Open();
    });
    // Hidden once everything on them woke (a hidden object wakes nothing added to it).
    w->SlideOut();
    apply->SlideOut();
    return g;
}

// Keeps the first instance: a later one destroys its own object, settings window included.
void GraphicSettings::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void GraphicSettings::OnDestroy() {
    if (instance == this) instance = nullptr;
}

GraphicSettings::~GraphicSettings() {
    if (instance == this) instance = nullptr;
}

// Zero is the default and stands for "never stored"; `Open` turns it into the lowest quality.
int GraphicSettings::StoredQuality() { return Settings::GetInt(kQualityKey, 0); }

// Zero or less counts as never stored when `Open` reads it.
float GraphicSettings::StoredButtonSize() { return Settings::GetFloat(kButtonSizeKey, 0); }

// Stored values need not match an offered choice exactly, so the nearest one is marked.
void GraphicSettings::ShowChoices() {
    if (qualitySlider)
        qualitySlider->Select(Nearest(kQualities, std::size(kQualities), float(quality)));
    if (buttonSizeSlider) buttonSizeSlider->Select(Nearest(kSizes, std::size(kSizes), buttonSize));
}

void GraphicSettings::Open() {
    // The window shows what is in force; nothing is stored until Apply.
    int stored = StoredQuality();
    // The clamp also covers a stored number outside the supported range.
    quality = std::clamp(stored == 0 ? kLowest : stored, kLowest, kHighest);
    float size = StoredButtonSize();
    if (size <= 0) {
        // Never stored: the usual size, shown as 1.
        Settings::SetFloat(kButtonSizeKey, kUsualButtonSize);
        size = kUsualButtonSize;
    }
    // With a usual size of 100, a stored 125 becomes 1.25 and marks Large.
    buttonSize = size / kUsualButtonSize;
    ShowChoices();
    // Reopening rereads the store, so picks left unapplied last time are dropped and Apply starts
    // hidden.
    if (applyButton) applyButton->SlideOut();
    if (auto* c = CanvasController::instance) c->HideItems();
    if (ourWindow) ourWindow->SlideIn();
}

void GraphicSettings::SetGraphicsQuality(float value) {
    // The value arrives as a float, so it is rounded before the clamp; plain truncation would turn
    // 1.9 into 1.
    quality = std::clamp(static_cast<int>(std::lround(value)), kLowest, kHighest);
    // The check on `shown` keeps a second pick from starting the slide again.
    if (applyButton && !applyButton->shown()) applyButton->SlideIn();
}

void GraphicSettings::SetButtonSize(float value) {
    buttonSize = std::clamp(value, 0.5f, 2.0f);
    if (applyButton && !applyButton->shown()) applyButton->SlideIn();
}

void GraphicSettings::ApplySettings() {
    if (applyButton) applyButton->SlideOut();
    Settings::SetInt(kQualityKey, quality);
    // The store keeps the size in the same units it starts with (100 the usual size).
    const float stored = buttonSize * kUsualButtonSize;
    Settings::SetFloat(kButtonSizeKey, stored);
    // `applyQuality` is only the fallback for when there is no canvas controller; the two are not
    // both called.
    if (auto* c = CanvasController::instance)
        c->ApplyQuality(quality);
    else if (applyQuality)
        applyQuality(quality);
    // The receiver gets the stored units, not the factor: Large is passed as 125 when the usual
    // size is 100.
    if (applyButtonSize) applyButtonSize(stored);
}

// Closing applies and stores nothing. Apply has its own window, so it must be slid out here too,
// or it would stay on screen by itself.
void GraphicSettings::Close() {
    if (applyButton) applyButton->SlideOut();
    if (ourWindow)
        ourWindow->SlideOut([] {
            if (auto* c = CanvasController::instance) c->ShowItems();
        });
}

}  // namespace bw
