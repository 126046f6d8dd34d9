/*
 * Keeps the one live tool bar: turns button presses and keys into a tool mode and keeps the button
 * tints in step with it. A press ends in `SetUsing`, which takes the mode and sub-choice from the
 * tool table. `Update` runs the other way for the world's settings, copying their current values
 * onto the buttons, and then reads the tool keys.
 */
#include "game/editor/ToolUI.h"

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/editor/tools/ToolTable.h"
#include "game/shell/RadioButton.h"
#include "game/shell/RadioButtons.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/UIButton.h"

namespace bw {

ToolUI* ToolUI::instance = nullptr;

void ToolUI::Awake() {
    // The first bar stays. A second one destroys its own object, and the `instance` tests in the
    // other methods keep it idle until it is gone.
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void ToolUI::OnEnable() {
    if (instance != this) return;
    SetUsing(0);
    StartTask(DelatedStart());
}

void ToolUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

ToolUI::~ToolUI() {
    if (instance == this) instance = nullptr;
}

void ToolUI::Update() {
    if (instance != this) return;
    // The world's modes change from elsewhere too (the console, a loaded project).
    const auto& settings = ToolSettingRows();
    for (size_t k = 0; k < settingButtons.size() && k < settings.size(); ++k) {
        auto& [button, group] = settingButtons[k];
        int now = settings[k].current();
        // A value outside the table's choices leaves the caption and marks as they were.
        if (now < 0 || now >= static_cast<int>(settings[k].choices.size())) continue;
        if (button) button->text = settings[k].choices[static_cast<size_t>(now)].label;
        if (group && group->selected != now) {
            // Only the marks: choosing again would set the world and close the tab.
            for (size_t b = 0; b < group->buttons.size(); ++b)
                if (group->buttons[b])
                    group->buttons[b]->buttonImage =
                        static_cast<int>(b) == now ? group->colorSelected : group->colorNotSelected;
            group->selected = now;
        }
    }
    if (Input::keyboardCapturedByUI()) return;
    // Ctrl with a digit is left to other shortcuts.
    if (Input::GetKey("left ctrl") || Input::GetKey("right ctrl")) return;
    // Keys are ignored while the bar's window is hidden; with no window set, only the buttons' own
    // activity decides.
    if (barWindow && !barWindow->shown()) return;
    for (int i = 0, n = ToolButtonCount(); i < n && i < static_cast<int>(images.size()); ++i) {
        const ToolRow* row = ToolButtonRow(i);
        RadioButton* button = images[static_cast<size_t>(i)].get();
        if (!row || !row->key || !button || !button->object()->activeInHierarchy()) continue;
        // Goes through the button instead of calling `SetUsing`, so a key has the same effects as
        // a press.
        if (Input::GetKeyDown(row->key)) button->ClickButton();
    }
}

Task ToolUI::DelatedStart() {
    co_await EndOfFrame();
    SetUsing(0);
}

// An index without a table row leaves the mode alone, yet the tabs still close and no matching
// button means no tint.
void ToolUI::SetUsing(int i) {
    if (const ToolRow* row = ToolButtonRow(i)) {
        RadioButtons* group = i < static_cast<int>(choiceButtons.size())
                                  ? choiceButtons[static_cast<size_t>(i)].get()
                                  : nullptr;
        int c = group ? group->selected : -1;
        // The mode is set before the sub-choice runs, so whatever the choice sets has the last
        // word. Where the choice decides the mode, an out-of-range selection keeps the old one.
        if (!row->choiceSetsMode) toolMode = row->mode;
        if (c >= 0 && c < static_cast<int>(row->choices.size()))
            row->choices[static_cast<size_t>(c)].choose(*this);
    }
    for (auto& tab : expandTabs)
        if (tab) tab->SetActive(false);
    for (size_t k = 0; k < images.size(); ++k)
        if (images[k])
            images[k]->buttonImage = static_cast<int>(k) == i ? colorSelected : colorNotSelected;
}

void ToolUI::SetJointsBreak(bool s) {
    // The argument is inverted: s = false stores true and makes the joints breakable.
    JointsBreak = !s;
    if (setAllJointsBreakable) setAllJointsBreakable(!s);
}

void ToolUI::ForceJointsBreakable(bool s) {
    if (setAllJointsBreakable) setAllJointsBreakable(!s);
}

}  // namespace bw
