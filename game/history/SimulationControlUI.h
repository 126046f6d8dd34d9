#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"
#include "game/records/LogicData.h"
#include "game/records/WorldData.h"

namespace bw {

class Object;
class Scene;

/// The live logic lists a capture copies (the logic graph's part references, gates, connections).
struct LogicLists {
    std::vector<std::shared_ptr<LogicPartReference>> parts;
    std::vector<std::shared_ptr<LogicAndOrReference>> gates;
    std::vector<std::shared_ptr<LogicConnection>> connections;
};

/// The simulation controls: play, pause, rewind, the undo history and the delayed restore of a
/// project. Every edit of the world ends with `AddSave`; undo and redo step through the captured
/// worlds. One per scene.
class SimulationControlUI : public Component {
public:
    /// The live controls, or null.
    static SimulationControlUI* instance;

    /// The control objects; shown and hidden by activating them. Null ones are skipped.
    Ref<Object> playButton, pauseButton, resetButton, undoButton, redoButton;
    /// The area holding the on-screen controls; play with any control in it hands the screen to
    /// them (the canvas's custom-controls mode).
    Ref<Object> customControlsRect;
    /// The undo history: captured worlds, oldest first. Starts empty.
    std::vector<std::shared_ptr<WorldData>> saves;
    /// 1-based position of the current step in `saves`; 0 before any step.
    int savePosition = 0;
    /// Seconds the world stays empty between the clear and the restore of `LoadSave`.
    float loadDelay = 0.25f;
    /// What the play and pause controls (and their shortcuts) pass as `saveOrInherit`: true, so
    /// that rewind returns to the moment play started.
    bool controlsSaveOrInherit = true;

    // Sources of capture fields owned by later subsystems (unset: the fallback named).
    /// Editor camera zoom and x, y position (unset: the main camera's orthographic size and
    /// position; zoom 0 without a camera).
    std::function<std::pair<float, Vector2>()> cameraView;
    /// pid of the part the camera follows, 0 when none (unset: 0).
    std::function<int()> followingId;
    /// The logic graph's live lists (unset: empty logic).
    std::function<LogicLists()> logicLists;
    /// Runs after every finished delayed restore (the saves panel, tutorials).
    std::function<void()> loaded;

    /// The message of the step-time guard: a machine whose physics steps take longer than the
    /// budget (the setting "Physics Step Budget", milliseconds, default 250) for
    /// `heavyFramesToPause` frames in a row, or that meets the physics' contact cap, is paused
    /// with it so the game stays in the player's hands.
    static constexpr const char* kTooHeavyMessage =
        "This machine is too heavy to simulate here, so it was paused. Remove or spread out some "
        "parts and play again.";
    /// Told once per load when parts of the project could not be made (followed by how many):
    /// saving again would lose them for good.
    static constexpr const char* kPartsLeftOutMessage =
        "Parts of this project that this version cannot make or simulate were left out:";
    static constexpr const char* kStepBudgetKey = "Physics Step Budget";
    static constexpr float kDefaultStepBudgetMs = 250;
    int heavyFramesToPause = 3;

    /// Starts the simulation; `saveOrInherit` restores kept velocities and sets the rewind point.
    void Play(bool saveOrInherit);
    /// Freezes the world; `saveOrInherit` keeps velocities and positions.
    void Pause(bool saveOrInherit);
    /// Rewind: every part back to its rewind point, then paused.
    void Reset();
    /// Steps back in the history (pausing first, without recording). Nothing below position 0.
    void Undo();
    /// Steps forward in the history and pauses. Nothing past the last step.
    void Redo();
    /// Records the world as a new step appended to the history (later steps are kept). Parts
    /// unchanged since the last step share its records. Beyond the memory budget (the setting
    /// "Undo Memory Budget", megabytes, default 256) the oldest steps are dropped, never the
    /// current one.
    void AddSave();
    static constexpr const char* kUndoBudgetKey = "Undo Memory Budget";
    static constexpr int kDefaultUndoBudgetMb = 256;
    /// What the history holds in memory, shared records counted once.
    size_t historyBytes();
    /// Captures the world now: parts and logic copied, joints and ropes by reference.
    std::shared_ptr<WorldData> GetDataNow();
    /// Clears the world at once and restores `d` after `loadDelay` seconds, then pauses. The
    /// history is kept. Null data is refused with a log line (the world stays as it is); a
    /// second call while one is pending replaces it.
    void LoadSave(std::shared_ptr<WorldData> d);
    /// Shows undo when a step lies behind the position and redo when one lies ahead.
    void ButtonRefresh();

    /// Whether undo / redo would be shown (as `ButtonRefresh` last decided).
    bool undoShown() const { return undoShown_; }
    bool redoShown() const { return redoShown_; }
    /// True between a `LoadSave` call and its restore.
    bool loadPending() const { return loadPending_; }

    void Awake() override;
    void Start() override;
    /// Keyboard shortcuts: Space play/pause, Ctrl+Z undo, Ctrl+Y and Ctrl+Shift+Z redo, R rewind
    /// (none while a text field has the keyboard; hidden controls do not answer).
    void Update() override;
    void OnDestroy() override;
    ~SimulationControlUI() override;

private:
    Task DelayedLoad(std::shared_ptr<WorldData> d);
    void RestoreStep(int position);
    void GuardStepTime();
    /// Counts the history afresh when someone changed `saves` behind our back.
    void AccountHistory();
    void TrimHistory();
    /// A capture; parts unchanged since `previous` share its records.
    std::shared_ptr<WorldData> Capture(const WorldData* previous);
    size_t historyBytes_ = 0;
    bool trimReported_ = false;
    size_t accountedSteps_ = 0;
    const WorldData* accountedFront_ = nullptr;
    bool undoShown_ = false, redoShown_ = false, loadPending_ = false;
    int heavyFrames_ = 0;
};

/// Puts the simulation controls into the scene: the controller and its play, pause, rewind, undo
/// and redo buttons in the "Simulation Controls" window (when the shell built one). Call after
/// the shell's frame and the world exist.
SimulationControlUI* BuildSimulationControls(Scene& scene);

}  // namespace bw
