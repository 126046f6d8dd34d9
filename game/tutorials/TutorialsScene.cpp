/*
 * Assembles the objects behind the tutorials: the controller with the shipped list, the overlay
 * with its buttons, the help and examples windows, and the menu entry. They are tied together by
 * the references and callbacks set here, so this is where their fixed buttons get their actions.
 * The menu opens help, help leads to the examples or to a tutorial, and closing either window
 * brings the main controls back.
 */
#include "game/tutorials/TutorialsScene.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/library/PartButton.h"
#include "game/library/PartsLibrary.h"
#include "game/shell/CanvasController.h"
#include "game/shell/MenuEntry.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/SlidingWindowView.h"
#include "game/shell/TextLabel.h"
#include "game/shell/TranslateText.h"
#include "game/shell/UIButton.h"
#include "game/tutorials/ExamplesHelperUI.h"
#include "game/tutorials/ExamplesHelperView.h"
#include "game/tutorials/TutorialController.h"
#include "game/tutorials/TutorialData.h"
#include "game/tutorials/TutorialHelperUI.h"
#include "game/tutorials/TutorialsUI.h"
#include "game/tutorials/TutorialsUIView.h"

namespace bw {

namespace {

UIButton* Button(Scene& scene, Object* parent, const char* name, const char* text,
                 std::function<void()> onClick) {
    auto* b = scene.CreateObject(name, parent)->AddComponent<UIButton>();
    b->text = text;
    b->onClick = std::move(onClick);
    return b;
}

// A window on the right like the menu it is opened from; `drawn` false leaves its drawing to a
// view of its own.
SlidingWindow* Window(Scene& scene, const char* name, const char* title, bool drawn = true) {
    Object* o = scene.CreateObject(name, scene.Find("Canvas"));
    auto* w = o->AddComponent<SlidingWindow>();
    w->showOnPlayState = PlayState::Any;
    w->animate = true;
    // The two positions differ in x alone, so the window moves sideways.
    w->startPosition = {360, 0, 0};
    w->endPosition = Vector3::zero();
    // The examples window stops here, because its own view draws it and a second view would draw
    // as well.
    if (!drawn) return w;
    auto* v = o->AddComponent<SlidingWindowView>();
    v->anchor = {1, 0.5f};
    v->pivot = {1, 0.5f};
    v->margin = {-10, 0};
    v->title = title;
    v->guiOrder = 20;
    return w;
}

void CloseTo(SlidingWindow* w) {
    // The main controls come back through the callback given to SlideOut, so the window decides
    // when they return.
    if (w)
        w->SlideOut([] {
            if (auto* c = CanvasController::instance) c->ShowItems();
        });
}

}  // namespace

void BuildTutorials(Scene& scene) {
    Object* o = scene.CreateObject("Tutorials");
    auto* controller = o->AddComponent<TutorialController>();
    controller->Tutorials = TutorialData::LoadShippedTutorials();

    Object* overlay = scene.CreateObject("Tutorial Overlay");
    auto* ui = overlay->AddComponent<TutorialsUI>();
    overlay->AddComponent<TutorialsUIView>()->guiOrder = 90;
    // The button actions go through this reference and do nothing when it is empty.
    Ref<TutorialsUI> self = ui;
    Object* title = scene.CreateObject("Next Tutorial Title", overlay);
    title->AddComponent<TextLabel>()->wrap = false;
    title->AddComponent<TranslateText>();
    ui->nextTutorialText = title;
    ui->NextButton = Button(scene, overlay, "Tutorial Next Button", "Next", [self] {
                         if (self) self->NextTutorial();
                     })->object();
    ui->ConfirmButton = Button(scene, overlay, "Tutorial Confirm Button", "Confirm", [self] {
                            if (self) self->Confirm();
                        })->object();
    ui->EndButton = Button(scene, overlay, "End Tutorial Button", "End Tutorial", [self] {
                        if (self) self->EndTutorial();
                    })->object();
    // Nothing of the overlay shows until a tutorial is loaded; LoadTutorialStep and
    // TutorialFinished switch these on as they need them.
    for (Object* b : {title, ui->NextButton.get(), ui->ConfirmButton.get(), ui->EndButton.get()})
        b->SetActive(false);
    // The overlay asks for these names on each frame of a step that targets a library button, so
    // it follows the library as it stands then. It looks the name up in ControlRects, which makes
    // the prefix part of the match: a part button with the text Beam gives "Part Beam".
    ui->libraryButtons = [] {
        std::vector<std::string> names;
        if (auto* lib = PartsLibrary::instance)
            for (auto& b : lib->buttonList)
                if (b) names.push_back((b->part ? "Part " : "Category ") + b->buttonText);
        return names;
    };

    // The help window: the tutorials, then the way to the examples.
    SlidingWindow* help = Window(scene, "Help Window", "Help");
    auto* helper = help->object()->AddComponent<TutorialHelperUI>();
    helper->helpSlidingWindow = help;
    Object* heading = scene.CreateObject("Tutorials Heading", help->object());
    heading->AddComponent<TextLabel>()->text = "Tutorials";
    heading->AddComponent<TranslateText>();
    // Starts empty; TutorialHelperUI puts the tutorial rows under it when the window is first
    // opened.
    helper->ourRect = scene.CreateObject("Tutorial Rows", help->object());

    SlidingWindow* examplesWindow = Window(scene, "Examples Window", "Examples", false);
    // Takes the place of the view Window left out, with the same guiOrder of 20.
    examplesWindow->object()->AddComponent<ExamplesHelperView>()->guiOrder = 20;
    auto* examples = examplesWindow->object()->AddComponent<ExamplesHelperUI>();
    examples->ourSlidingWindow = examplesWindow;
    examples->Examples = TutorialData::LoadShippedExamples();
    examples->ourRect = scene.CreateObject("Example Rows", examplesWindow->object());

    Ref<SlidingWindow> helpRef = help;
    Ref<ExamplesHelperUI> examplesRef = examples;
    Button(scene, help->object(), "Examples Button", "Examples", [helpRef, examplesRef] {
        // No callback here: the main controls stay hidden, since the examples window takes over
        // from help.
        if (helpRef) helpRef->SlideOut();
        if (examplesRef) examplesRef->Open();
    });
    Button(scene, help->object(), "Close Help Button", "Close",
           [helpRef] { CloseTo(helpRef.get()); });
    Ref<SlidingWindow> examplesWindowRef = examplesWindow;
    Button(scene, examplesWindow->object(), "Close Examples Button", "Close",
           [examplesWindowRef] { CloseTo(examplesWindowRef.get()); });

    Ref<TutorialHelperUI> helperRef = helper;
    AddMenuEntry(scene, "Help Button", "Help", [helperRef] {
        if (helperRef) helperRef->Open();
    });
    // Hidden once everything on them woke.
    help->SlideOut();
    // These two slides have no callback either, so building the scene does not call ShowItems.
    examplesWindow->SlideOut();
}

}  // namespace bw
