#include "game/shell/EnvironmentSelector.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/shell/ControlRow.h"
#include "game/shell/RadioButton.h"
#include "game/shell/RadioButtons.h"
#include "game/shell/ShellWindows.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/UIButton.h"

namespace bw {

EnvironmentSelector* EnvironmentSelector::instance = nullptr;

EnvironmentSelector* EnvironmentSelector::Build(Scene& scene, Object* parent) {
    AddShellLabel(scene, parent, "Environment Label", "Environment");
    Object* o = scene.CreateObject("Environment Picker", parent);
    auto* s = o->AddComponent<EnvironmentSelector>();
    Ref<EnvironmentSelector> self = s;
    s->ourButtonText = AddShellButton(scene, o, "Environment Selector", "", [self] {
        if (self) self->OnClick();
    });
    // Wide enough for the longest name, so the button does not jump when the name changes.
    s->ourButtonText->leastWidth = 9;
    // The arrow says the button opens a list, and whether that list is open, however it closed.
    s->ourButtonText->arrow = [self] {
        return self && self->optionsShown() ? UIButton::Arrow::Up : UIButton::Arrow::Down;
    };
    Object* options = scene.CreateObject("Environment Options", o);
    options->AddComponent<ControlRow>();
    auto* group = options->AddComponent<RadioButtons>();
    // The selector closes the row itself and a hidden row selects nothing when it first wakes.
    group->collapse = false;
    group->setOnStart = false;
    s->radioButtons = group;
    auto* w = options->AddComponent<SlidingWindow>();
    w->showOnPlayState = PlayState::Any;
    s->optionsSlidingWindow = w;
    // Escape closes the open list first, leaving the window it drops down in.
    w->escapeClose = [self] {
        if (self && self->optionsSlidingWindow) self->optionsSlidingWindow->SlideOut();
    };
    w->SlideOut();
    return s;
}

void EnvironmentSelector::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void EnvironmentSelector::OnDestroy() {
    if (instance == this) instance = nullptr;
}

EnvironmentSelector::~EnvironmentSelector() {
    if (instance == this) instance = nullptr;
}

void EnvironmentSelector::Init() {
    if (initialised || !environments || !radioButtons) return;
    initialised = true;
    const auto list = environments();
    Object* row = radioButtons->object();
    for (size_t i = 0; i < list.size(); ++i) {
        names_.push_back(list[i].first);
        Object* o = scene()->CreateObject("Environment Option " + list[i].first, row);
        auto* b = o->AddComponent<RadioButton>();
        b->index = static_cast<float>(i);
        b->buttonText = list[i].first;
        b->sprite = list[i].second;
        b->Setup(radioButtons.get());
        Ref<EnvironmentSelector> self = this;
        b->onClickEvent = [self](float v) {
            if (self) self->SetEnvironment(static_cast<int>(v));
        };
        if (look) b->picture = EnvironmentPictureOf(look(static_cast<int>(i)));
        radioButtons->buttons.emplace_back(b);
    }
    radioButtons->Init();
    optionsRect = radioButtons->optionsRect;
}

bool EnvironmentSelector::optionsShown() const {
    return optionsSlidingWindow && optionsSlidingWindow->shown();
}

void EnvironmentSelector::OnClick() {
    Init();
    if (!optionsSlidingWindow) return;
    if (optionsShown()) {
        optionsSlidingWindow->SlideOut();
        return;
    }
    Refresh();
    optionsSlidingWindow->SlideIn();
}

void EnvironmentSelector::SetEnvironment(int i) {
    Init();
    if (i < 0 || i >= static_cast<int>(names_.size())) return;
    environmentData = i;
    if (optionsSlidingWindow) optionsSlidingWindow->SlideOut();
    ShowName(i);
    if (chooseEnvironment) chooseEnvironment(i);
}

void EnvironmentSelector::Refresh() {
    Init();
    if (!currentEnvironment) return;
    const int i = currentEnvironment();
    if (i >= 0 && i < static_cast<int>(names_.size())) ShowName(i);
}

void EnvironmentSelector::ShowName(int i) {
    if (ourButtonText) ourButtonText->text = names_[static_cast<size_t>(i)];
    if (!radioButtons) return;
    // Colours the choice as chosen; the group's own press does the same, a choice made
    // elsewhere does not go through it.
    for (size_t k = 0; k < radioButtons->buttons.size(); ++k)
        if (auto& b = radioButtons->buttons[k])
            b->buttonImage = static_cast<int>(k) == i ? radioButtons->colorSelected
                                                      : radioButtons->colorNotSelected;
    radioButtons->selected = i;
}

}  // namespace bw
