#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/online/APIReturn.h"

namespace bw {

class Object;
struct RequestResult;

/// One game task on the achievements page: its texts, a progress bar and the trophy.
class AchievementRow : public Component {
public:
    std::string nameText, descriptionText, ourValueText, neededValueText;
    /// The bar's horizontal scale, 0..1 (a value past the goal fills it, never more; a task
    /// without a goal counts as done).
    float progressBarScale = 0;
    bool progressPanelShown = true;
    bool trophyShown = false;

    void Setup(const GameTask& gt);
};

/// The achievements page: asks the service for the player's game tasks when it opens and lists
/// them, one row each, in the order the service gave them.
class AchievementsUI : public Component {
public:
    static AchievementsUI* instance;
    std::vector<Ref<AchievementRow>> rows;
    /// Shown until the tasks arrive.
    std::string statusText = "Loading...";
    bool statusShown = true;
    /// Row layout, for the content area's size.
    float rowHeight = 64, spacing = 6;
    /// Content area offsets (lower is negative: the rows' total height).
    float contentLower = 0, contentUpper = 0;
    /// The list was scrolled back to its top (the view reads and clears it).
    bool scrollToTop = false;
    /// Holds the editor's pointer input off while the page is open (who, on/off).
    std::function<void(const void*, bool)> suppressInputs;

    /// Clears the rows and asks for the tasks (the page does this when it opens).
    void Refresh();
    /// Lists the tasks of `r`'s reply; a reply without tasks changes nothing.
    void RefreshTasks(const RequestResult& r);

    /// The page is built hidden and wakes when first shown; it is the instance from the start.
    AchievementsUI();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~AchievementsUI() override;

private:
    void ClearRows();
};

}  // namespace bw
