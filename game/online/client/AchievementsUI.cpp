/*
 * Keeps the achievements page's rows in step with the player's game tasks. Enabling the page hides
 * the main controls, clears the rows and sends a request; the reply comes back through
 * RefreshTasks, which builds one child object per task for the view to draw. Disabling the page
 * brings the controls back. The instance pointer is held by the first page constructed.
 */
#include "game/online/client/AchievementsUI.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/online/client/ServerHandler.h"
#include "game/shell/CanvasController.h"

namespace bw {

AchievementsUI* AchievementsUI::instance = nullptr;

void AchievementRow::Setup(const GameTask& gt) {
    nameText = gt.name;
    descriptionText = gt.description;
    ourValueText = std::to_string(gt.ourValue);
    neededValueText = std::to_string(gt.neededValue);
    // Integer comparison: 0 of 0 is done rather than NaN, and 12 of 10 is done, not a
    // bar drawn past its frame.
    bool done = gt.ourValue >= gt.neededValue;
    // 3 of 4 gives 0.75, and 12 of 10 gives 1.2, cut to 1 below. Without a positive goal there is
    // no division.
    float p = gt.neededValue > 0
                  ? static_cast<float>(gt.ourValue) / static_cast<float>(gt.neededValue)
                  : (done ? 1.0f : 0.0f);
    progressBarScale = std::clamp(p, 0.0f, 1.0f);
    trophyShown = done;
    progressPanelShown = !done;
}

AchievementsUI::AchievementsUI() {
    if (!instance) instance = this;
}

void AchievementsUI::Awake() {
    if (instance && instance != this) {
        // A second page removes its own object and leaves the pointer with the first.
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void AchievementsUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

AchievementsUI::~AchievementsUI() {
    if (instance == this) instance = nullptr;
}

void AchievementsUI::OnEnable() {
    // The page stands alone like the other panels: the main controls step aside meanwhile.
    if (auto* c = CanvasController::instance) c->HideItems();
    Refresh();
    if (suppressInputs) suppressInputs(this, true);
}

void AchievementsUI::OnDisable() {
    if (suppressInputs) suppressInputs(this, false);
    if (auto* c = CanvasController::instance) c->ShowItems();
}

void AchievementsUI::ClearRows() {
    for (auto& r : rows)
        if (r && r->object()) scene()->Destroy(r->object());
    rows.clear();
}

void AchievementsUI::Refresh() {
    statusShown = true;
    ClearRows();
    auto* server = ServerHandler::instance;
    if (!server) return;
    // The reply may come after the page is gone, so the callback holds a Ref and tests it before
    // use.
    Ref<AchievementsUI> self = this;
    server->GETSecure(server->host + "/game_tasks.xml", [self](const RequestResult& r) {
        if (self) self->RefreshTasks(r);
    });
}

void AchievementsUI::RefreshTasks(const RequestResult& r) {
    if (!r.reply.GameTasks) return;
    const auto& tasks = *r.reply.GameTasks;
    // Cleared again because a second reply would otherwise add its rows to those of the first.
    ClearRows();
    // Three rows of height 64 with spacing 6 give -210.
    contentLower = -(rowHeight + spacing) * static_cast<float>(tasks.size());
    contentUpper = 0;
    statusShown = false;
    for (const GameTask& gt : tasks) {
        Object* o = scene()->CreateObject("Achievement Row", object());
        o->transform.SetLocalScale({1, 1, 1});
        auto* row = o->AddComponent<AchievementRow>();
        row->Setup(gt);
        rows.push_back(row);
    }
    scrollToTop = true;
}

}  // namespace bw
