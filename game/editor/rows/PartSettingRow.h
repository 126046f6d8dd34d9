#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/core/PartControl.h"
#include "game/core/PrefabController.h"

namespace bw {

class EasySlider;
class Part;
class PartControl;
class PartData;
class PartSetting;
class RadioButtons;
class UIButton;

/// One row of the full settings list: the setting's name and the controls of its kind. Rows
/// live on objects under the list's content panel and only while the list is open; their
/// buttons are child objects named "Row <setting> <what>" so that scripts press them by name.
class PartSettingRow : public Component {
public:
    /// The row's own object (its controls are children of it).
    Ref<Object> rowPanel;
    /// The setting's name as shown (translated when drawn).
    std::string infoText;
    Ref<Part> part;
    std::shared_ptr<PartData> data;
    std::shared_ptr<PartSetting> setting;
    /// Set by every change the player makes through the row (the list records one undo step).
    std::function<void()> edited;

    /// Binds the row to the part's setting and builds its controls.
    virtual void Setup(Part* p, std::shared_ptr<PartData> d, std::shared_ptr<PartSetting> s);
    /// Base: the setting's `Value` = f.
    virtual void SetValue(float f);
    /// The setting's `Value` = f, whatever the row's kind.
    void SetValueFromOverride(float f);
    /// The row's title field, for the kinds that name their on-screen control; else null.
    virtual std::string* TitleField() { return nullptr; }
    /// Names the row's on-screen control (kinds with a title field): the setting's
    /// `StringValue` and the control's caption.
    void SetTitle(const std::string& s);
    /// Every slider of the row takes what it is told (set-up frames are over).
    virtual bool Ready() const;
    /// Draws the parts of the row that are no child control (the colour preview).
    virtual void ExtraGUI() {}

    PartSetting* GetPartSetting() const { return setting.get(); }
    Part* GetPart() const { return part.get(); }
    const std::string& GetInfoText() const { return infoText; }
    /// "Row <setting> <what>": the name of one of the row's controls.
    std::string ControlName(const std::string& what) const;
    /// The part's on-screen control of this setting, or null.
    PartControl* Control() const;

    /// Draws the row into the list's window.
    void OnGUI();

protected:
    /// A push button under the row (or under `parent`).
    Object* MakeButton(const std::string& what, const std::string& caption,
                       std::function<void()> onClick, Object* parent = nullptr);
    /// The container of the row's buttons, side by side.
    Object* Buttons();
    /// A slider under the row whose changes reach `onChange` once it is set up.
    EasySlider* MakeSlider(const std::string& what, std::function<void(float)> onChange);
    /// A group of choices side by side showing `initial` chosen (none when out of range); a
    /// press selects and calls `onChoice` with the place.
    RadioButtons* MakeChoices(const std::vector<std::string>& captions, float width, int initial,
                              std::function<void(int)> onChoice);
    /// Puts a control of `kind` on the screen for this setting; says `message` when it did.
    bool AttachControl(PartControlKind kind, const std::string& message);
    /// Takes the setting's control off the screen; says `message` when there was one.
    bool DetachControl(const std::string& message);
    /// A line on the feedback row.
    static void Tell(const std::string& line);
    void Edited() {
        if (edited) edited();
    }

private:
    Ref<Object> buttons_;
};

}  // namespace bw
