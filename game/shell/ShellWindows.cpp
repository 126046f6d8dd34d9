/*
 * Builds the shell's windows and their controls as scene objects, each carrying the components
 * that give it behaviour and looks. A window goes under the canvas, and labels, choice rows and
 * buttons go under whatever parent the caller passes, usually such a window's object.
 */
#include "game/shell/ShellWindows.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/shell/ControlRow.h"
#include "game/shell/RadioButton.h"
#include "game/shell/RadioButtons.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/SlidingWindowView.h"
#include "game/shell/TextLabel.h"
#include "game/shell/TranslateText.h"
#include "game/shell/UIButton.h"

namespace bw {

SlidingWindow* MakeShellWindow(Scene& scene, const std::string& name, Vector2 anchor,
                               Vector3 hidden, const std::string& title, int order) {
    // The canvas object has to be in the scene already for the window to hang under it.
    Object* o = scene.CreateObject(name, scene.Find("Canvas"));
    auto* w = o->AddComponent<SlidingWindow>();
    w->showOnPlayState = PlayState::Any;
    w->animate = true;
    w->startPosition = hidden;
    w->endPosition = Vector3::zero();
    auto* v = o->AddComponent<SlidingWindowView>();
    v->anchor = anchor;
    // With the pivot equal to the anchor the window grows inwards: at {1, 1} its bottom right
    // corner sits in that corner of the screen.
    v->pivot = anchor;
    // Keeps windows off the right and bottom edges: {1, 1} gives {-10, -10}, {1, 0.5} gives {-10,
    // 0}.
    v->margin = {anchor.x > 0.5f ? -10.0f : 0.0f, anchor.y > 0.9f ? -10.0f : 0.0f};
    v->title = title;
    v->guiOrder = order;
    return w;
}

void AddShellLabel(Scene& scene, Object* parent, const std::string& name, const std::string& text) {
    Object* o = scene.CreateObject(name, parent);
    // Set before `TranslateText` is added, because that takes the first text it finds as its
    // English key.
    o->AddComponent<TextLabel>()->text = text;
    o->AddComponent<TranslateText>();
}

RadioButtons* AddShellChoices(Scene& scene, Object* parent, const std::string& name,
                              const ShellChoice* choices, size_t n,
                              std::function<void(float)> chosen) {
    Object* group = scene.CreateObject(name, parent);
    group->AddComponent<ControlRow>();
    auto* r = group->AddComponent<RadioButtons>();
    r->collapse = false;
    r->setOnStart = false;
    for (size_t i = 0; i < n; ++i) {
        Object* o = scene.CreateObject(choices[i].name, group);
        auto* b = o->AddComponent<RadioButton>();
        // A choice's index is its place in the group; the value goes to the listener.
        b->index = static_cast<float>(i);
        b->buttonText = choices[i].caption;
        b->Setup(r);
        // Copied into the handler, so `choices` need not outlive this call.
        const float value = choices[i].value;
        b->onClickEvent = [chosen, value](float) { chosen(value); };
        // Pushed in step with `index`, so `buttons[i]` has index `i`.
        r->buttons.push_back(b);
    }
    return r;
}

UIButton* AddShellButton(Scene& scene, Object* parent, const std::string& name,
                         const std::string& text, std::function<void()> onClick) {
    Object* o = scene.CreateObject(name, parent);
    auto* b = o->AddComponent<UIButton>();
    b->text = text;
    // May be empty; `UIButton::Click` then does nothing.
    b->onClick = std::move(onClick);
    return b;
}

}  // namespace bw
