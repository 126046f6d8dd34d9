#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/records/PartSettingType.h"

namespace bw {

class Part;
class PartSetting;
class PartSettingRow;
class SlidingWindow;

/// The full settings list of one part: its name and one row per setting, of the row kind of
/// the setting's type. Rows are rebuilt each time the list opens; while it is open the screen's
/// other items are hidden. Its window is "Settings List" with "Close Settings List".
class AdvancedSettingsPanel : public Component {
public:
    /// The live panel, or null.
    static AdvancedSettingsPanel* instance;

    /// What the name field shows.
    std::string partNameInput;
    Ref<SlidingWindow> ourWindow;
    /// The object the rows hang from.
    Ref<Object> contentPanel;
    /// The view scrolls the list to its top on the next frame.
    bool scrollToTop = false;
    std::vector<Ref<PartSettingRow>> rows;
    Ref<Part> part;
    /// Records an undo step (unset: none); the list records one when it closes after an edit.
    std::function<void()> addSave;
    /// Clears the editor's one-shot pick of a part (unset: nothing to clear).
    std::function<void()> clearPartPick;

    /// Whether a setting of this type gets a row (not references, materials or unknown kinds).
    static bool HasRow(PartSettingType t);
    /// Rows for the part's settings in order; hides the screen's other items.
    void OpenPanel(Part* p);
    /// Drops the rows, shows the other items again and hides the list.
    void ClosePanel();
    /// The name field: the part's `PartName` = s.
    void UpdatePartName(const std::string& s);
    /// The list is showing.
    bool IsOpen() const;
    /// The row of the setting with that name, or null.
    PartSettingRow* Row(const std::string& settingName) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    ~AdvancedSettingsPanel() override;

private:
    void ClearRows();
    PartSettingRow* MakeRow(PartSettingType t, Object& o);
    bool edited_ = false;
};

}  // namespace bw
