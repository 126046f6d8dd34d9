/*
 * Keeps one choice of a group selected: Select repaints the buttons, puts the choice on the folded
 * button, tells `onChange` and folds. ForceOptions rebuilds the group from texts, and a button
 * made there comes back to Select with its own index when pressed.
 */
#include "game/shell/RadioButtons.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/shell/RadioButton.h"

namespace bw {

void RadioButtons::Start() {
    if (setOnStart) Select(selected);
}

void RadioButtons::Select(int s) {
    selected = s;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i])
            buttons[i]->buttonImage = static_cast<int>(i) == s ? colorSelected : colorNotSelected;
    // An `s` outside the list, such as -1, paints all buttons as not selected and leaves the
    // folded picture alone, yet `onChange` still gets it.
    if (collapse && s >= 0 && s < static_cast<int>(buttons.size()) && buttons[s])
        SetButtonSprite(buttons[s]->sprite.empty() ? buttons[s]->buttonText : buttons[s]->sprite);
    if (auto f = onChange) f(static_cast<float>(s));
    if (collapse) HideOptions();
}

void RadioButtons::ForceOptions(const std::vector<std::string>& opts) {
    // Buttons made for an earlier set of options go; the template itself stays.
    for (auto& o : forced_)
        if (o) scene()->Destroy(o.get());
    forced_.clear();
    buttons.clear();
    RadioButton* prefab = childButtonPrefab.get();
    // Copies become siblings of the template.
    Object* parent = prefab ? prefab->object()->parent() : object();
    for (size_t i = 0; i < opts.size(); ++i) {
        Object* o = scene()->CreateObject(opts[i], parent);
        auto* b = o->AddComponent<RadioButton>();
        if (prefab) {
            b->sprite = prefab->sprite;
            b->size = prefab->size;
            b->buttonImage = prefab->buttonImage;
        }
        b->buttonText = opts[i];
        b->index = static_cast<float>(i);
        b->Setup(this);
        o->SetActive(true);
        buttons.emplace_back(b);
        forced_.emplace_back(o);
    }
}

void RadioButtons::Init() {
    if (buttons.empty() || !buttons[0]) return;
    // The first button's width counts for all: three buttons 96 wide give 288.
    optionsRect.x = buttons[0]->size.x * static_cast<float>(buttons.size());
}

}  // namespace bw
