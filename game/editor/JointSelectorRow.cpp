/*
 * Ties one toggle to one joint id in a setting's list. `Setup` reads the list to decide the first
 * tick, and later clicks come back through `ToggleChanged`, which edits that same shared list in
 * place.
 */
#include "game/editor/JointSelectorRow.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/records/JointData.h"
#include "game/records/PartSetting.h"
#include "game/shell/ToggleButton.h"

namespace bw {

void JointSelectorRow::Setup(std::shared_ptr<PartSetting> s, std::shared_ptr<JointData> joint) {
    setting = std::move(s);
    jointData = std::move(joint);
    ourRect = object();
    if (!setting || !jointData) return;
    std::string name = jointData->JointName.value_or("");
    nameText = name.empty() ? "Unnamed Joint" : name;
    auto& ids = setting->indexListPrimary;
    bool on = std::find(ids.begin(), ids.end(), jointData->joint_id) != ids.end();
    // The toggle is made once; a later `Setup` reuses it with new text, state and handler.
    if (!ourToggle) {
        Object* o = scene()->CreateObject("Joint " + std::to_string(jointData->joint_id), object());
        ourToggle = o->AddComponent<ToggleButton>();
    }
    ToggleButton* t = ourToggle.get();
    t->text = nameText;
    // Cleared before `SetTo` so that showing the initial state cannot run a handler left by an
    // earlier `Setup` and edit the list.
    t->clickEvent = nullptr;
    t->SetTo(on);
    Ref<JointSelectorRow> self = this;
    t->clickEvent = [self](bool v) {
        if (self) self->ToggleChanged(v);
    };
}

void JointSelectorRow::ToggleChanged(bool on) {
    if (!setting || !jointData) return;
    auto& ids = setting->indexListPrimary;
    int32_t id = jointData->joint_id;
    bool has = std::find(ids.begin(), ids.end(), id) != ids.end();
    if (on && !has) ids.push_back(id);
    // Takes out every copy of the id, so a list 4, 7, 4 becomes just 7 when joint 4 is unticked.
    if (!on) ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

}  // namespace bw
