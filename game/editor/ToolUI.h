#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"
#include "game/editor/ToolMode.h"
#include "game/records/NewJointType.h"
#include "game/records/RopeType.h"

namespace bw {

class RadioButton;
class RadioButtons;
class SlidingWindow;
class UIButton;

/// The tool bar: the current tool mode and the sub-choices of the draw, rope and joint tools,
/// the tints of the tool buttons, and whether joints may break while the machine runs.
class ToolUI : public Component {
public:
    /// The live tool bar, or null.
    static ToolUI* instance;

    ToolMode toolMode = ToolMode::MoveCamera;
    RopeType ropeType = RopeType::Rope;
    NewJointType jointType = NewJointType::Screw;
    Color colorSelected{0.35f, 0.65f, 1.f, 1.f};
    Color colorNotSelected{1.f, 1.f, 1.f, 1.f};
    /// One button per tool index; its tint marks the tool in use.
    std::vector<Ref<RadioButton>> images;
    /// Sub-panels of the tools, hidden whenever a tool is chosen.
    std::vector<Ref<Object>> expandTabs;
    /// The sub-choice group of each tool index (null for tools without choices).
    std::vector<Ref<RadioButtons>> choiceButtons;
    /// The bar's buttons of the world's editor settings (collide, grab) with their groups of
    /// choices, in `ToolSettingRows` order; each frame a button shows the world's current choice.
    std::vector<std::pair<Ref<UIButton>, Ref<RadioButtons>>> settingButtons;
    /// The window the bar's buttons sit in; its keys answer only while it is on screen (unset:
    /// whenever the buttons are active).
    Ref<SlidingWindow> barWindow;
    /// Set by `SetJointsBreak`: joints are re-made breakable or unbreakable at every change
    /// between play and pause.
    bool JointsBreak = false;
    /// Makes every joint in the scene breakable (true) or unbreakable; the joints subsystem sets
    /// it (unset: nothing to do).
    std::function<void(bool)> setAllJointsBreakable;

    /// Selects the tool of a bar button (the tool table's order: 0 move, 1 erase, 2 draw, 3 rope,
    /// 4 select, 5 paint, 6 joint, 7 explode) with its group's sub-choice; the draw tool's mode is
    /// its choice's, so an unknown choice keeps the mode. Other indices change nothing but the
    /// tints. Hides every tab.
    void SetUsing(int i);
    /// `JointsBreak` = not s; every joint becomes breakable when s is false.
    void SetJointsBreak(bool s);
    /// Every joint becomes breakable when s is false, unbreakable when true; `JointsBreak` stays.
    void ForceJointsBreakable(bool s);

    void Awake() override;
    void OnEnable() override;
    /// Captions the setting buttons with the world's current choices; then the tools' keys (1
    /// move, 2 erase, ...; the tool table names them): a key presses its tool's button, as the
    /// pointer would, while that button is on screen and no text field has the keyboard.
    void Update() override;
    void OnDestroy() override;
    ~ToolUI() override;

private:
    /// Chooses the move tool again once the frame that activated the bar has ended.
    Task DelatedStart();
};

}  // namespace bw
