#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/library/PartButton.h"
#include "game/library/PartTemplate.h"
#include "game/library/PartsCatagory.h"

namespace bw {

class Part;
class SlidingWindow;

/// The numbering of part templates (`availableParts`, index = `PartPrefab`) and the library
/// panel: categories, part buttons, details and the "Tap To Add" hand-over.
class PartsLibrary : public Component {
public:
    /// The live library, or null.
    static PartsLibrary* instance;

    std::vector<std::shared_ptr<PartTemplate>> availableParts;
    std::vector<std::shared_ptr<PartsCatagory>> PartsCatagories;
    Ref<SlidingWindow> slidingWindow;
    /// The button back to the categories is shown (one category's parts are on display).
    bool upDirShown = false;
    /// Runs after each display change.
    std::function<void()> displayedLoadedAction;
    std::vector<std::shared_ptr<PartButton>> buttonList;
    /// The category on display; empty for the categories view.
    std::string displayedCatagory;

    // Grid of the content area, in pixels.
    float contentWidth = 560, leftInset = 8, rightInset = 8;
    float cellWidth = 96, cellHeight = 112, spacingX = 8, spacingY = 8;
    /// Set by each display change.
    float contentHeight = 0;
    float scrollPosition = 0;  ///< 0 is the top

    /// The template handed to the editor for placing, or null.
    std::shared_ptr<PartTemplate> partToAdd;
    /// Gives a template to the editor (set by the editor; unset: it stays armed in `partToAdd`).
    std::function<void(std::shared_ptr<PartTemplate>)> giveToEditor;

    /// `availableParts[id]`, or null out of range.
    const PartTemplate* GetPrefab(int id) const;
    void SetDisplay(const std::vector<std::shared_ptr<PartsCatagory>>& catagoryList);
    void SetDisplay(const std::vector<std::shared_ptr<PartTemplate>>& partsList,
                    const std::string& catagory);
    /// Back to the categories.
    void UpDir();
    /// "Tap To Add": hands `p` to the editor and closes the panel.
    void AddPart(std::shared_ptr<PartTemplate> p);
    void ShowDetails(std::shared_ptr<PartTemplate> p);
    /// Ends the hand-over without placing.
    void CancelAdd();

    /// Grid columns that fit: (width − insets) ÷ (cell + spacing), integer part (at least 1).
    static int Columns(float width, float left, float right, float cell, float spacing);
    /// Rows for `count` buttons: count div columns + 1.
    static int Rows(int count, int columns);

    /// Fills the templates from the catalogue and the categories from them, when empty.
    void BuildFromCatalogue();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    ~PartsLibrary() override;

private:
    void Layout(int count);
    std::shared_ptr<PartButton> NewButton();
};

}  // namespace bw
