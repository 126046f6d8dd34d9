/*
 * Fills a window with one row per joint for the setting being edited. `ShowJoints` rebuilds all
 * rows from the world's joint links each time, and each row edits the setting itself; this class
 * only adds the `edited` notice on top. One live selector is kept in `instance`.
 */
#include "game/editor/JointSelectorUI.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/JointLinks.h"
#include "game/core/WorldController.h"
#include "game/editor/JointSelectorRow.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/ToggleButton.h"

namespace bw {

JointSelectorUI* JointSelectorUI::instance = nullptr;

void JointSelectorUI::Awake() {
    // The first selector stays; a second one removes its own object and never becomes `instance`.
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void JointSelectorUI::OnDestroy() {
    // The comparison keeps a rejected duplicate from clearing the pointer to the live selector.
    if (instance == this) instance = nullptr;
}

JointSelectorUI::~JointSelectorUI() {
    if (instance == this) instance = nullptr;
}

void JointSelectorUI::ClearRows() {
    for (auto& r : rows)
        if (r) scene()->Destroy(r->object());
    rows.clear();
}

void JointSelectorUI::ShowJoints(std::shared_ptr<PartSetting> s) {
    ClearRows();
    setting = std::move(s);
    auto* world = WorldController::instance;
    // Without a scroll object the rows hang directly from this one.
    Object* list = scrollRect ? scrollRect.get() : object();
    if (world && world->jointLinks && setting) {
        for (auto& [joint, at] : world->jointLinks->JointObjects(*scene())) {
            if (!joint) continue;
            Object* o = scene()->CreateObject("Joint Row " + std::to_string(joint->joint_id), list);
            auto* row = o->AddComponent<JointSelectorRow>();
            row->Setup(setting, joint);
            if (ToggleButton* t = row->ourToggle.get()) {
                Ref<JointSelectorUI> self = this;
                // The row's own handler is kept and run first, so `edited` is told once the id
                // list already holds the change.
                auto tick = t->clickEvent;
                t->clickEvent = [self, tick](bool on) {
                    if (tick) tick(on);
                    if (self && self->edited) self->edited();
                };
            }
            rows.emplace_back(row);
        }
    }
    if (ourWindow) ourWindow->SlideIn();
}

void JointSelectorUI::Close() {
    if (ourWindow) ourWindow->SlideOut();
    ClearRows();
}

}  // namespace bw
