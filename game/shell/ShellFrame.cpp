/*
 * Builds the game's panels under one canvas and returns pointers to them in a ShellFrame. The
 * windows come first, then the controller's lists that name them, then the buttons, alert and
 * message bar inside them; at the end the dialogs slide out and the paused state is set. The
 * button handlers run long after this function has returned, so they hold Refs or look up the
 * controller, and test what they find before using it.
 */
#include "game/shell/ShellFrame.h"

#include <functional>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/shell/ActionButton.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/CanvasController.h"
#include "game/shell/ControlRow.h"
#include "game/shell/EscapeCloser.h"
#include "game/shell/LanguageOptionButton.h"
#include "game/shell/MessagePanel.h"
#include "game/shell/PhraseCollector.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/SlidingWindowView.h"
#include "game/shell/TextLabel.h"
#include "game/shell/ToggleButton.h"
#include "game/shell/TranslateText.h"
#include "game/shell/UIButton.h"

namespace bw {

namespace {

// Where a window rests and where it goes when hidden. The calls below fill the fields by position,
// so their order here matters: {{1, 0}, {1, 0}, {-10, 10}, {0, -120}, true} is the top right
// corner, 10 in from both edges, hidden 120 further up, with `horizontal` set.
struct Placement {
    Vector2 anchor, pivot, margin;
    Vector3 hiddenOffset;  // where the panel slides to when it goes
    bool horizontal = false;
};

// Makes an animated window that rests at offset zero and hides at `at.hiddenOffset`; anchor, pivot
// and margin go to its view instead. `order` becomes the view's `guiOrder`, where higher lies over
// lower: 10 for bars and tool panels, 20 for menu and language, 30 for the message and action
// windows, 100 for the alert.
SlidingWindow* MakeWindow(Scene& scene, Object* canvas, const std::string& name,
                          const Placement& at, PlayState showOn, const std::string& title = "",
                          int order = 10) {
    Object* o = scene.CreateObject(name, canvas);
    auto* w = o->AddComponent<SlidingWindow>();
    w->showOnPlayState = showOn;
    w->animate = true;
    w->startPosition = at.hiddenOffset;
    w->endPosition = Vector3::zero();
    auto* v = o->AddComponent<SlidingWindowView>();
    v->anchor = at.anchor;
    v->pivot = at.pivot;
    v->margin = at.margin;
    v->horizontal = at.horizontal;
    v->title = title;
    v->guiOrder = order;
    return w;
}

// `onClick` may be empty and set later, as the language buttons do.
UIButton* MakeButton(Scene& scene, Object* parent, const std::string& name, const std::string& text,
                     std::function<void()> onClick) {
    Object* o = scene.CreateObject(name, parent);
    auto* b = o->AddComponent<UIButton>();
    b->text = text;
    b->onClick = std::move(onClick);
    return b;
}

// Puts a label and its translator on one object. The translator is handed out through `translator`
// unless that is null, because the alert and the message bar keep a pointer to both.
TextLabel* MakeLabel(Scene& scene, Object* parent, const std::string& name,
                     TranslateText** translator) {
    Object* o = scene.CreateObject(name, parent);
    auto* l = o->AddComponent<TextLabel>();
    auto* t = o->AddComponent<TranslateText>();
    if (translator) *translator = t;
    return l;
}

// Looks the controller up when called instead of holding a pointer, and does nothing when there is
// none. Both Close buttons pass it to SlideOut.
void ShowMainControls() {
    if (auto* c = CanvasController::instance) c->ShowItems();
}

}  // namespace

ShellFrame BuildShellFrame(Scene& scene) {
    ShellFrame f;
    // The translator first, so every label made below finds it.
    Object* loc = scene.CreateObject("Localisation");
    f.phrases = loc->AddComponent<PhraseCollector>();

    Object* canvas = scene.CreateObject("Canvas");
    f.canvas = canvas;
    auto* cc = canvas->AddComponent<CanvasController>();
    f.controller = cc;

    f.menuBar = MakeWindow(scene, canvas, "Menu Bar", {{0, 0}, {0, 0}, {10, 10}, {0, -120}, true},
                           PlayState::Any);
    // The tool bar hangs under the menu bar, so the two never meet on a short screen.
    f.toolBar = MakeWindow(scene, canvas, "Tool Bar", {{0, 0}, {0, 0}, {10, 10}, {-240, 0}},
                           PlayState::Pause);
    // The link is by object name, so it has to match the name given to the menu bar above.
    f.toolBar->object()->GetComponent<SlidingWindowView>()->under = "Menu Bar";
    f.simulationControls = MakeWindow(scene, canvas, "Simulation Controls",
                                      {{1, 0}, {1, 0}, {-10, 10}, {0, -120}, true}, PlayState::Any);
    // Shares its place at the right edge with the menu and language windows, whose order of 20
    // puts them over this one's 10 if they are out together.
    f.settingsPanel = MakeWindow(scene, canvas, "Settings Panel",
                                 {{1, 0.5f}, {1, 0.5f}, {-10, 0}, {360, 0}}, PlayState::Pause);
    f.grabPanel = MakeWindow(scene, canvas, "Grab Panel",
                             {{0, 1}, {0, 1}, {10, -10}, {0, 160}, true}, PlayState::Pause);
    f.clearPanel = MakeWindow(scene, canvas, "Clear Panel",
                              {{1, 1}, {1, 1}, {-10, -10}, {0, 160}, true}, PlayState::Pause);
    f.menuPanel =
        MakeWindow(scene, canvas, "Menu Panel", {{1, 0.5f}, {1, 0.5f}, {-10, 0}, {360, 0}},
                   PlayState::Any, "Menu", 20);
    f.languageWindow =
        MakeWindow(scene, canvas, "Language Window", {{1, 0.5f}, {1, 0.5f}, {-10, 0}, {360, 0}},
                   PlayState::Any, "Language", 20);
    f.topMessageWindow =
        MakeWindow(scene, canvas, "Top Message", {{0.5f, 0}, {0.5f, 0}, {0, 10}, {0, -120}, true},
                   PlayState::Any, "", 30);
    f.actionButtonWindow =
        MakeWindow(scene, canvas, "Action Button Window",
                   {{0.5f, 1}, {0.5f, 1}, {0, -10}, {0, 160}}, PlayState::Any, "", 30);
    f.alertWindow = MakeWindow(scene, canvas, "Alert", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                               PlayState::Any, "", 100);
    f.alertWindow->object()->GetComponent<SlidingWindowView>()->modal = true;
    // The alert's hidden and resting offsets are both zero, so it has no distance to slide.
    f.alertWindow->moveWindow = false;
    // Escape closes the front-most open panel, one per press.
    canvas->AddComponent<EscapeCloser>();

    Object* custom = scene.CreateObject("Custom Controls View", canvas);
    f.customControlsView = custom;

    // These five make up the main view that ShowItems and HideItems are called for. The settings
    // panel is not among them: it is handed over by its own field and starts slid out.
    cc->menuItems = {f.menuBar, f.toolBar, f.simulationControls, f.grabPanel, f.clearPanel};
    cc->buildToolsPanel = f.toolBar;
    cc->simulationControls = f.simulationControls;
    cc->settingsPanel = f.settingsPanel;
    cc->grabPanel = f.grabPanel;
    cc->clearPanel = f.clearPanel;
    cc->customControlsView = custom;
    cc->screenCaptureHideList = {f.menuPanel->object(), f.languageWindow->object(),
                                 f.topMessageWindow->object(), f.actionButtonWindow->object()};

    // Menu: opened from the menu bar; its panel leads to the language choice.
    Ref<SlidingWindow> menuPanel = f.menuPanel, languageWindow = f.languageWindow;
    // Captured by value, since the local Refs are gone by the time the button is pressed; a
    // capture by reference would dangle.
    MakeButton(scene, f.menuBar->object(), "Menu Button", "Menu", [menuPanel] {
        if (auto* c = CanvasController::instance) c->HideItems();
        if (menuPanel) menuPanel->SlideIn();
    });
    MakeButton(scene, f.menuPanel->object(), "Language Button", "Language",
               [menuPanel, languageWindow] {
                   // No callback here, unlike Close: the main controls stay hidden while the
                   // language window takes over, and that window's own Close brings them back.
                   if (menuPanel) menuPanel->SlideOut();
                   if (languageWindow) languageWindow->SlideIn();
               });
    MakeButton(scene, f.menuPanel->object(), "Close Menu Button", "Close", [menuPanel] {
        if (menuPanel) menuPanel->SlideOut(ShowMainControls);
    });
    Object* options = scene.CreateObject("Language Options", f.languageWindow->object());
    struct Choice {
        const char* name;
        const char* caption;
        const char* code;
    };
    for (const Choice& c :
         {Choice{"English Button", "English", "en"}, Choice{"Russian Button", "Русский", "ru"}}) {
        // Made without a handler, because the handler needs the LanguageOptionButton, which can be
        // added only once the button's object exists.
        UIButton* b = MakeButton(scene, options, c.name, c.caption, {});
        auto* lang = b->object()->AddComponent<LanguageOptionButton>();
        lang->language_code = c.code;
        Ref<LanguageOptionButton> ref = lang;
        b->onClick = [ref] {
            if (ref) ref->ChooseLanguage();
        };
    }
    MakeButton(scene, f.languageWindow->object(), "Close Language Button", "Close",
               [languageWindow] {
                   if (languageWindow) languageWindow->SlideOut(ShowMainControls);
               });

    // The alert: message above a row of buttons.
    Object* alertObj = f.alertWindow->object();
    auto* alert = alertObj->AddComponent<AlertConfirm>();
    f.alert = alert;
    alert->slidingWindow = f.alertWindow;
    TranslateText* alertTranslator = nullptr;
    alert->msgText = MakeLabel(scene, alertObj, "Alert Message", &alertTranslator);
    // Has to follow the MakeLabel call, which fills `alertTranslator`; before it the pointer is
    // null.
    alert->translater = alertTranslator;
    Object* row = scene.CreateObject("Alert Buttons", alertObj);
    row->AddComponent<ControlRow>();
    Ref<AlertConfirm> a = alert;
    alert->buttonConfirm = MakeButton(scene, row, "Confirm", "Confirm", [a] {
        if (a) a->Confirm();
    });
    alert->buttonCancel = MakeButton(scene, row, "Cancel", "Cancel", [a] {
        if (a) a->Cancel();
    });
    alert->buttonAcknowledge = MakeButton(scene, row, "Acknowledge", "OK", [a] {
        if (a) a->Acknowledge();
    });
    alert->buttonUpdate = MakeButton(scene, row, "Update", "Update", [a] {
        if (a) a->FollowLink();
    });

    // The top message bar.
    Object* barObj = f.topMessageWindow->object();
    auto* bar = barObj->AddComponent<MessagePanel>();
    f.messagePanel = bar;
    bar->topMessageWindow = f.topMessageWindow;
    TranslateText* barTranslator = nullptr;
    bar->messageText = MakeLabel(scene, barObj, "Top Message Text", &barTranslator);
    bar->messageText->wrap = false;
    bar->messageTranslator = barTranslator;
    Object* toggleObj = scene.CreateObject("Add Many", barObj);
    auto* toggle = toggleObj->AddComponent<ToggleButton>();
    toggle->text = "Add Many";
    toggle->Enabled = false;
    bar->addManyToggle = toggle;
    Ref<MessagePanel> barRef = bar;
    bar->cancelActionButton = MakeButton(scene, barObj, "Cancel Action", "Cancel", [barRef] {
        if (barRef) barRef->CloseTopMessage();
    });

    // The dismount button lives in its own window, hidden until a vehicle sets it up.
    Object* actionObj = scene.CreateObject("Action Button", f.actionButtonWindow->object());
    cc->actionButton = actionObj->AddComponent<ActionButton>();
    // The controller already holds the pointer, so the button can still be reached while its
    // object is inactive.
    actionObj->SetActive(false);

    // Dialogs start hidden; the main menu shows what a paused world shows.
    for (auto* w : {f.settingsPanel.get(), f.menuPanel.get(), f.languageWindow.get(),
                    f.alertWindow.get(), f.topMessageWindow.get()})
        w->SlideOut();
    custom->SetActive(false);
    // The state is set before the items are shown: the tool bar, grab and clear panels are marked
    // for Pause, the menu bar and simulation controls for Any, so all five suit the state when
    // ShowItems runs.
    cc->SetPlayState(PlayState::Pause);
    cc->ShowItems();
    return f;
}

}  // namespace bw
