/*
 * Drives play, pause and rewind of the world and keeps the undo history. An edit ends in AddSave,
 * which captures the world, appends it to saves, moves savePosition to the end and trims old steps
 * to the memory budget; Undo and Redo move savePosition and let RestoreStep put that step back at
 * once. LoadSave takes a slower path: clear, wait in DelayedLoad, restore, pause, then call
 * loaded. ButtonRefresh sets the flags that the undo and redo shortcuts in Update obey, so a
 * change to saves or savePosition must be followed by it.
 */
#include "game/history/SimulationControlUI.h"

#include <algorithm>
#include <unordered_set>

#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/RopeLink.h"
#include "game/core/WorldController.h"
#include "game/history/WorldCapture.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/CanvasController.h"
#include "game/shell/PhraseCollector.h"

namespace bw {

SimulationControlUI* SimulationControlUI::instance = nullptr;

namespace {

void Show(const Ref<Object>& o, bool shown) {
    if (Object* obj = o.get()) obj->SetActive(shown);
}

// A child waiting for its destruction is still in the list, so it is passed over: an area whose
// last control was just removed counts as empty.
bool HoldsAControl(const Object* area) {
    if (!area) return false;
    for (const Object* c : area->children())
        if (!c->destroyPending()) return true;
    return false;
}

}  // namespace

void SimulationControlUI::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void SimulationControlUI::Start() {
    if (instance != this) return;
    bool playing =
        WorldController::instance && WorldController::instance->playState == PlayState::Play;
    Show(playButton, !playing);
    Show(pauseButton, playing);
    ButtonRefresh();
}

void SimulationControlUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

SimulationControlUI::~SimulationControlUI() {
    if (instance == this) instance = nullptr;
}

void SimulationControlUI::Play(bool saveOrInherit) {
    if (auto* w = WorldController::instance) {
        // Runs while rewindPointStale still has its old value; the flag is cleared only after the
        // call.
        w->SetPlayState(PlayState::Play, saveOrInherit);
        // Resuming after a pause keeps the rewind point until the world is edited again.
        if (saveOrInherit) w->rewindPointStale = false;
    }
    Show(pauseButton, true);
    Show(playButton, false);
    ButtonRefresh();
    if (HoldsAControl(customControlsRect.get()))
        if (auto* canvas = CanvasController::instance) canvas->SetCustomControls(true);
}

void SimulationControlUI::Pause(bool saveOrInherit) {
    if (auto* w = WorldController::instance) w->SetPlayState(PlayState::Pause, saveOrInherit);
    Show(pauseButton, false);
    Show(playButton, true);
    ButtonRefresh();
}

void SimulationControlUI::Reset() {
    if (auto* w = WorldController::instance)
        for (Part* p : w->Parts()) p->Rewind();
    Pause(false);
}

void SimulationControlUI::Undo() {
    auto* w = WorldController::instance;
    if (w && w->playState == PlayState::Play) Pause(false);
    // Below the first step there is nothing to go back to; a negative position would only make
    // the next redo land on "nothing" as well.
    if (savePosition > 0) {
        --savePosition;
        RestoreStep(savePosition);
    }
    ButtonRefresh();
}

void SimulationControlUI::Redo() {
    auto* w = WorldController::instance;
    if (w && w->playState == PlayState::Play) Pause(false);
    if (savePosition < static_cast<int>(saves.size())) {
        ++savePosition;
        RestoreStep(savePosition);
    }
    Pause(false);
    ButtonRefresh();
}

void SimulationControlUI::RestoreStep(int position) {
    // Positions count from 1, so position 1 is saves[0]. Position 0 stands for no step: the call
    // returns and the world stays as it is.
    if (position < 1 || position > static_cast<int>(saves.size())) return;
    const auto& step = saves[static_cast<size_t>(position - 1)];
    auto* w = WorldController::instance;
    if (!step || !w) return;
    // This is the world's own LoadSave, which restores immediately, not the delayed one of this
    // class.
    w->LoadSave(CopyForRestore(*step));
}

namespace {
// Bytes only this step holds (its frame, and records no other step shares).
size_t OwnBytes(const WorldData& step) {
    // A use count of 1 means that no other step holds the record. For a new step these are the
    // records that add memory; for the oldest step they are the ones freed when it goes. If one
    // part of a hundred changed since the last step, the new step costs its frame and one record.
    size_t n = StepFrameBytes(step);
    for (const auto& p : step.partsData)
        if (p && p.use_count() == 1) n += RecordBytes(*p);
    return n;
}
}  // namespace

void SimulationControlUI::AddSave() {
    // Every edit ends here: the next play starts the machine from the edited world.
    if (auto* w = WorldController::instance) w->rewindPointStale = true;
    // Brings the total up to date before the new step joins, since the step's bytes are added on
    // top of it.
    AccountHistory();
    auto d = Capture(saves.empty() ? nullptr : saves.back().get());
    // Compares pointers, not contents: a capture that looks just like an older step still becomes
    // a step.
    if (std::find(saves.begin(), saves.end(), d) == saves.end()) {
        historyBytes_ += OwnBytes(*d);
        saves.push_back(d);
    }
    // Goes to the end even after an undo. With 5 steps and position 2, saving gives 6 steps and
    // position 6, and the next undo shows step 5.
    savePosition = static_cast<int>(saves.size());
    TrimHistory();
    ButtonRefresh();
}

size_t SimulationControlUI::historyBytes() {
    AccountHistory();
    return historyBytes_;
}

void SimulationControlUI::AccountHistory() {
    const WorldData* front = saves.empty() ? nullptr : saves.front().get();
    // The cached total is kept while the step count and the first step are those last counted.
    // Code that swaps a later step without changing either does not trigger a recount.
    if (saves.size() == accountedSteps_ && front == accountedFront_) return;
    historyBytes_ = 0;
    std::unordered_set<const PartData*> seen;
    for (const auto& step : saves) {
        if (!step) continue;
        historyBytes_ += StepFrameBytes(*step);
        for (const auto& p : step->partsData)
            if (p && seen.insert(p.get()).second) historyBytes_ += RecordBytes(*p);
    }
    accountedSteps_ = saves.size();
    accountedFront_ = front;
}

void SimulationControlUI::TrimHistory() {
    int mb = Settings::GetInt(kUndoBudgetKey, kDefaultUndoBudgetMb);
    // Zero or a negative setting falls back to the default, which also keeps the conversion to an
    // unsigned size valid. 256 MB becomes 268435456 bytes.
    if (mb <= 0) mb = kDefaultUndoBudgetMb;
    const size_t budget = static_cast<size_t>(mb) << 20;
    // Oldest first; the step the player stands on (and so everything after it) stays. Records
    // the dropped step shared with later ones live on with them.
    int dropped = 0;
    // savePosition drops along with each erased step, so it keeps pointing at the same world:
    // position 5 becomes 3 after two drops. At position 1 the loop ends, even if the history is
    // still over budget.
    while (historyBytes_ > budget && savePosition > 1) {
        size_t freed = saves.front() ? OwnBytes(*saves.front()) : 0;
        // The minimum keeps the unsigned total from wrapping round below zero.
        historyBytes_ -= std::min(freed, historyBytes_);
        saves.erase(saves.begin());
        --savePosition;
        ++dropped;
    }
    if (dropped && !trimReported_) {
        trimReported_ = true;
        Log::Line("Undo history reached its memory budget of " + std::to_string(mb) +
                  " MB: the oldest steps are let go");
    }
    // Marks the total as current after the erasures, so the next AccountHistory does not walk the
    // whole history again.
    accountedSteps_ = saves.size();
    accountedFront_ = saves.empty() ? nullptr : saves.front().get();
}

std::shared_ptr<WorldData> SimulationControlUI::GetDataNow() { return Capture(nullptr); }

std::shared_ptr<WorldData> SimulationControlUI::Capture(const WorldData* previous) {
    CaptureSource s;
    auto* w = WorldController::instance;
    if (!w) return CaptureWorld(s);
    std::vector<Part*> parts = w->Parts();
    s.parts.reserve(parts.size());
    // Ropes are found through the parts they tie (a scene-wide search costs more than the whole
    // capture of a large world); a rope tied to nothing cannot be rebuilt from its record anyway.
    std::unordered_set<const RopeData*> ropesSeen;
    for (Part* p : parts) {
        // Comes before partData is read, so the capture takes the record as SaveState leaves it.
        p->SaveState();
        s.parts.push_back(p->partData);
        for (auto& r : p->ropes) {
            RopeLink* link = r.get();
            if (!link || !link->data || link->object()->destroyPending()) continue;
            // A rope is met once for each part that lists it; the set lets only the first meeting
            // add it.
            if (ropesSeen.insert(link->data.get()).second) s.ropes.push_back(link->data);
        }
    }
    if (w->jointLinks) s.joints = w->jointLinks->JointObjects(*w->scene());
    if (logicLists) {
        LogicLists l = logicLists();
        s.logicParts = std::move(l.parts);
        s.logicGates = std::move(l.gates);
        s.logicConnections = std::move(l.connections);
    }
    s.environmentDataId = w->EnvironmentId;
    if (cameraView) {
        auto [zoom, at] = cameraView();
        s.zoom = zoom;
        s.cameraLocation = at;
    } else if (Camera* cam = Camera::Main(*w->scene())) {
        s.zoom = cam->orthographicSize;
        Vector3 p = cam->object()->transform.position();
        s.cameraLocation = {p.x, p.y};
    }
    s.followingId = followingId ? followingId() : 0;
    return CaptureWorld(s, previous);
}

void SimulationControlUI::LoadSave(std::shared_ptr<WorldData> d) {
    if (!d) {
        // Clearing first and then having nothing to restore would throw the player's world away.
        Log::Line("No project to load; the world is left as it is");
        return;
    }
    auto* w = WorldController::instance;
    if (!w) {
        Log::Line("No world to load the project into");
        return;
    }
    StopAllTasks();  // a newer load replaces one still waiting
    w->ClearConfirmed();
    // Set after the old task is stopped and before the new one starts. A replaced load never
    // reaches the line that clears the flag, so it stays true until the last load is done.
    loadPending_ = true;
    StartTask(DelayedLoad(std::move(d)));
}

Task SimulationControlUI::DelayedLoad(std::shared_ptr<WorldData> d) {
    co_await Seconds(loadDelay);
    int leftOut = 0;
    // Looked up again because the world may have gone during the wait; the controls then still end
    // paused and loaded still runs.
    if (auto* w = WorldController::instance) {
        WorldController::LoadReport r = w->LoadSave(d);
        leftOut = r.partsUnbuildable + r.partsSkipped;
    }
    Pause(false);
    if (leftOut > 0)
        if (auto* alert = AlertConfirm::instance)
            alert->Setup(
                AlertType::Acknowledge,
                PhraseCollector::Localize(kPartsLeftOutMessage) + " " + std::to_string(leftOut),
                nullptr);
    ButtonRefresh();
    loadPending_ = false;
    // Calls a copy, so the callback may assign a new function to loaded while it runs. The pending
    // flag is already down by then.
    if (auto f = loaded) f();
}

void SimulationControlUI::ButtonRefresh() {
    bool any = !saves.empty();
    // With 3 steps, position 0 offers only redo, position 3 only undo, and positions 1 and 2 offer
    // both.
    undoShown_ = any && savePosition > 0;
    redoShown_ = any && savePosition < static_cast<int>(saves.size());
    Show(undoButton, undoShown_);
    Show(redoButton, redoShown_);
}

void SimulationControlUI::GuardStepTime() {
    auto* w = WorldController::instance;
    if (!w || w->playState != PlayState::Play) {
        heavyFrames_ = 0;
        return;
    }
    Physics2D& physics = Physics2D::Of(*scene());
    float budgetMs = Settings::GetFloat(kStepBudgetKey, kDefaultStepBudgetMs);
    // Written as a negated test so that a NaN setting also falls back to the default, as zero and
    // negative values do.
    if (!(budgetMs > 0)) budgetMs = kDefaultStepBudgetMs;
    bool heavy = physics.lastStepSeconds() * 1000 > budgetMs;
    // Only heavy frames in a row add up: with the default budget, steps of 300, 300 and 200 ms
    // bring the count back to 0.
    heavyFrames_ = heavy ? heavyFrames_ + 1 : 0;
    // A capped step is already unfaithful: stop at once rather than show parts passing through.
    if (!physics.contactsCapped() && heavyFrames_ < heavyFramesToPause) return;
    Log::Line("Paused: physics step took " +
              std::to_string(static_cast<int>(physics.lastStepSeconds() * 1000)) + " ms with " +
              std::to_string(physics.contactCount()) + " contacts" +
              (physics.contactsCapped() ? " (contact limit reached)" : ""));
    // Playing on after this pause gets a full new run of heavy frames before the guard steps in
    // again.
    heavyFrames_ = 0;
    Pause(true);
    if (auto* alert = AlertConfirm::instance)
        alert->Setup(AlertType::Acknowledge, PhraseCollector::Localize(kTooHeavyMessage), nullptr);
}

void SimulationControlUI::Update() {
    if (instance != this) return;
    // Runs before the keyboard check, so a heavy machine is paused even while the player types in
    // a text field.
    GuardStepTime();
    if (Input::keyboardCapturedByUI()) return;
    bool ctrl = Input::GetKey("left ctrl") || Input::GetKey("right ctrl");
    bool shift = Input::GetKey("left shift") || Input::GetKey("right shift");
    auto* w = WorldController::instance;
    if (ctrl) {
        if (Input::GetKeyDown("z") && !shift) {
            if (undoShown_) Undo();
        } else if (Input::GetKeyDown("y") || (Input::GetKeyDown("z") && shift)) {
            if (redoShown_) Redo();
        }
        // Leaves with Ctrl held whatever the other key was, so Ctrl+R does not rewind and
        // Ctrl+Space does not start play.
        return;
    }
    if (Input::GetKeyDown("space")) {
        if (w && w->playState == PlayState::Play)
            Pause(controlsSaveOrInherit);
        else
            Play(controlsSaveOrInherit);
    } else if (Input::GetKeyDown("r")) {
        Reset();
    }
}

}  // namespace bw
