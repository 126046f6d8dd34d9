#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace bw {

class Part;
class SlidingWindow;

/// The small panel of the selected part: its name, the five depth layers, follow, duplicate,
/// delete, remove its joints, and the way to its full settings list. The editor opens it with
/// `PartSettings::Open(part)` on a quick tap and closes it with `Open(nullptr)`.
class PartSettings : public Component {
public:
    /// The live panel, or null.
    static PartSettings* instance;
    /// `instance->SetPart(p)` when there is a panel.
    static void Open(Part* p);

    Ref<Part> focusPart;
    /// The part's `PartName` as shown.
    std::string partSettingText;
    Ref<SlidingWindow> slidingWindow;
    Color layerSelectedColor{0.35f, 0.75f, 0.35f, 1}, layerNotSelectedColor{1, 1, 1, 1};
    /// Tints of the layer buttons, in button order: layers 2, 1, 0, -1, -2.
    std::array<Color, 5> layerTints{Color::white(), Color::white(), Color::white(), Color::white(),
                                    Color::white()};
    /// The follow button's image colour (alpha 1 while following, 0.25 otherwise).
    Color followColor{1, 1, 1, 0.25f};
    /// The remove-joints button is shown.
    bool killJointsShown = false;
    /// The remove-joints, full-list and logic buttons (objects the view draws), shown as they
    /// apply.
    Ref<Object> killJointsButton, settingsButton, logicButton;

    // What the editor provides (unset: the action only closes the panel).
    /// Arms the editor to place a copy of the part on the next tap on empty space.
    std::function<void(Part*)> addPart;
    /// Follows the part with the camera, or stops when it already is followed.
    std::function<void(Part*)> followPart;
    /// The part the camera follows, or null.
    std::function<Part*()> followedPart;
    /// Opens the full settings list of the part.
    std::function<void(Part*)> showSettings;
    /// Opens the logic editor with the part in it (offered for parts with inputs or outputs).
    std::function<void(Part*)> showLogic;
    /// Records an undo step (after a delete, so Undo brings the part back with its wiring).
    std::function<void()> addSave;

    /// Focuses `p` (null closes): raises "PartSelected:" + name, tints, selection, buttons.
    void SetPart(Part* p);
    /// Moves the part to depth layer z (-2..2), or by m layers.
    void SetZ(int z);
    void MoveZ(int m);
    void Delete();
    /// "Tap To Add" with a copy of the part armed.
    void Duplicate();
    void ToggleFollow();
    /// Removes the part's joints and ropes and hides the button.
    void KillJoints();
    void ShowSettings();
    void ShowLogic();

    void Awake() override;
    /// A panel whose part is gone (destroyed, or the world replaced by a load) closes instead of
    /// standing empty over the world.
    void Update() override;
    void OnDestroy() override;
    ~PartSettings() override;

private:
    void RefreshTints(int z);
    void RefreshFollow();
};

}  // namespace bw
