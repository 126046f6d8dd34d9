/*
 * Runs one tutorial at a time: loads its project, walks through its steps and darkens the screen
 * around the control a step points at. A step ends through its event or the confirm button; both
 * go to StepFinished, which leads to the next step or the finished panel. Update runs the text
 * fades, picks the target, moves the eight boxes around it and turns a full press on it into an
 * event. An empty tutorialStep while the overlay shows means the finished panel, and several
 * methods branch on that.
 */
#include "game/tutorials/TutorialsUI.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/EventManager.h"
#include "game/history/SimulationControlUI.h"
#include "game/project/ProjectFile.h"
#include "game/shell/CanvasController.h"
#include "game/shell/TextLabel.h"
#include "game/tutorials/TutorialController.h"
#include "game/tutorials/TutorialData.h"

namespace bw {

TutorialsUI* TutorialsUI::instance = nullptr;

namespace {

Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Where a press of the pointer is this frame: a finger stands in for the mouse.
bool PointerDown(Vector2& at) {
    // While a finger is down the mouse is not read. The position is filled in even when the result
    // is false, so the result must be tested first.
    if (Input::touchCount() > 0) {
        Touch t = Input::GetTouch(0);
        at = t.position;
        return t.phase == TouchPhase::Began;
    }
    at = Input::mousePosition();
    return Input::GetMouseButtonDown(0);
}

bool PointerUp(Vector2& at) {
    if (Input::touchCount() > 0) {
        Touch t = Input::GetTouch(0);
        at = t.position;
        return t.phase == TouchPhase::Ended;
    }
    at = Input::mousePosition();
    return Input::GetMouseButtonUp(0);
}

}  // namespace

void TutorialsUI::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void TutorialsUI::OnDestroy() {
    StopListening();
    if (instance == this) instance = nullptr;
}

TutorialsUI::~TutorialsUI() {
    if (instance == this) instance = nullptr;
}

void TutorialsUI::Show(const Ref<Object>& o, bool on) {
    if (o) o->SetActive(on);
}

void TutorialsUI::StopListening() {
    if (lastListener) EventManager::StopListening(lastListenerEvent, lastListener);
    lastListener = 0;
    lastListenerEvent.clear();
    // Makes the callbacks handed out so far stale, since they compare the token they captured with
    // this one.
    ++listenToken_;
}

std::string TutorialsUI::LoadTutorial(const Tutorial& t) {
    Show(NextButton, false);
    Log::Line("Do Tutorial:" + t.TutorialName);
    std::shared_ptr<WorldData> project;
    if (!t.TutorialFile.empty()) {
        Log::Line("Load File:" + t.TutorialFile);
        // Read before the listener, step and tutorial are replaced: when it fails, a running
        // tutorial keeps all three.
        auto read = ProjectFile::Read(TutorialData::TutorialSavePath(t.TutorialFile));
        if (!read) {
            std::string why = "Cannot open the tutorial's project: " + read.error;
            Log::Line(why);
            return why;
        }
        project = *read;
        Log::Line("D:" + std::to_string(project->environmentDataId));
    }
    // The running tutorial's listener goes first: left behind, its event would move the new
    // tutorial on.
    StopListening();
    if (project) {
        if (loadSave)
            loadSave(project);
        else if (auto* sim = SimulationControlUI::instance)
            sim->LoadSave(project);
    }
    tutorial = t;
    nextTutorial.reset();
    step = 0;
    // The boxes still hold the place of an earlier target, so this tutorial's first target is
    // framed at once instead of by a glide.
    snapBoxes_ = true;
    LoadTutorialStep(t.TutorialSteps.front());
    overlayShown = true;
    return {};
}

void TutorialsUI::LoadTutorialStep(const TutorialStep& tstep) {
    // The banner would cover the controls the steps point at; it stays away until the end.
    if (auto* c = CanvasController::instance; c && c->hideAds) c->hideAds();
    overlayShown = true;
    Show(EndButton, true);
    Show(NextButton, false);
    Show(nextTutorialText, false);
    StopListening();
    // Set up whether or not the confirm button shows, so a step with AutoNext false and an event
    // name can end either way.
    if (!tstep.CompleteOnEvent.empty()) {
        Ref<TutorialsUI> self = this;
        // Taken after StopListening has moved the token on. If it is 5 now, the next StopListening
        // makes it 6 and this callback then does nothing.
        int token = listenToken_;
        lastListenerEvent = tstep.CompleteOnEvent;
        lastListener = EventManager::StartListening(tstep.CompleteOnEvent, [self, token] {
            // A listener the overlay has let go of never moves it on.
            if (self && self->listenToken_ == token) self->StepFinished();
        });
    }
    instructionsText = tstep.Instructions;
    midText = tstep.MidText;
    titleTime = midTime = 0;
    titleNormalizedValue = midNormalizedValue = 0;
    // A copy, because ChooseTarget writes the library button it finds into it; the tutorial's own
    // step stays as loaded.
    tutorialStep = tstep;
    // The heading fades in first and Update starts the second text after it. With no heading the
    // second text starts at once.
    fadingHead_ = !tstep.Instructions.empty();
    fadingMid_ = tstep.Instructions.empty();
    // A press begun under the previous step must not count as one on this step's target.
    pressStartedOn_.clear();
    Show(ConfirmButton, !tstep.AutoNext);
}

void TutorialsUI::StepFinished() {
    StopListening();
    NextStep();
}

void TutorialsUI::NextStep() {
    // Cleared first, since a library step that finds too few buttons keeps the target it has,
    // which would be the previous step's.
    targetName.clear();
    targetRect.reset();
    ++step;
    // step counts from 0: after the last of three steps it goes from 2 to 3, which is the size,
    // and the tutorial is finished.
    if (!tutorial || step >= static_cast<int>(tutorial->TutorialSteps.size()))
        TutorialFinished();
    else
        LoadTutorialStep(tutorial->TutorialSteps[static_cast<size_t>(step)]);
}

void TutorialsUI::TutorialFinished() {
    auto* controller = TutorialController::instance;
    // EndTutorial does not come through here, so a tutorial broken off does not store the 1.
    if (tutorial && controller && controller->IsInitial(*tutorial))
        Settings::SetInt(TutorialController::kInitialTutorialKey, 1);
    Log::Line("Finished");
    StopListening();
    // From here Confirm closes the overlay and presses on the target are no longer reported.
    tutorialStep.reset();
    instructionsText = kComplete;
    midText.clear();
    titleTime = midTime = 0;
    titleNormalizedValue = midNormalizedValue = 0;
    fadingHead_ = true;
    fadingMid_ = false;
    targetName = emptyRect;
    const Tutorial* next = tutorial && controller ? controller->GetNext(*tutorial) : nullptr;
    if (next) {
        nextTutorial = *next;
        Show(ConfirmButton, false);
        Show(NextButton, true);
        Show(nextTutorialText, true);
        if (nextTutorialText)
            if (auto* l = nextTutorialText->GetComponent<TextLabel>()) l->text = next->TutorialName;
    } else {
        nextTutorial.reset();
        Show(ConfirmButton, true);
        Show(NextButton, false);
        Show(nextTutorialText, false);
    }
}

void TutorialsUI::Confirm() {
    if (tutorialStep) {
        StepFinished();
        return;
    }
    Log::Line("Confirm Finish");
    HideOverlay();
}

void TutorialsUI::NextTutorial() {
    Log::Line("Next Step");
    if (nextTutorial) {
        // LoadTutorial clears nextTutorial and reads its argument afterwards, so it must be given
        // a copy; a reference to *nextTutorial would dangle.
        Tutorial next = *nextTutorial;
        LoadTutorial(next);
    }
}

void TutorialsUI::EndTutorial() {
    StopListening();
    tutorialStep.reset();
    HideOverlay();
}

void TutorialsUI::HideOverlay() {
    const bool wasShown = overlayShown;
    overlayShown = false;
    // The banner comes back with the main controls it belongs to.
    if (auto* c = CanvasController::instance; wasShown && c && c->showAds && c->ItemsShown())
        c->showAds();
    // Update returns early once the overlay is hidden, so it would not clear these flags itself.
    darkenObj = false;
    ClearBlock = false;
    targetName.clear();
    targetRect.reset();
    tutorial.reset();
    nextTutorial.reset();
    Show(ConfirmButton, false);
    Show(NextButton, false);
    Show(nextTutorialText, false);
    Show(EndButton, false);
}

std::string TutorialsUI::waitingFor() const {
    if (!overlayShown) return {};
    if (!tutorialStep) return "Confirm";
    return tutorialStep->AutoNext ? tutorialStep->CompleteOnEvent : "Confirm";
}

bool TutorialsUI::textsFadedIn() const {
    return (instructionsText.empty() || titleNormalizedValue >= 1) &&
           (midText.empty() || midNormalizedValue >= 1);
}

void TutorialsUI::ChooseTarget() {
    if (!tutorialStep) return;  // the finished panel keeps its own target
    std::vector<std::string> buttons;
    switch (tutorialStep->findTarget) {
        case FindTarget::Present:
            targetName = tutorialStep->targetRectName;
            break;
        case FindTarget::None:
            targetName.clear();
            break;
        case FindTarget::SimpleObjects:
        case FindTarget::WoodBeam: {
            // Positions count from 0, so WoodBeam needs at least two buttons in the list.
            size_t want = tutorialStep->findTarget == FindTarget::SimpleObjects ? 0 : 1;
            if (libraryButtons) buttons = libraryButtons();
            // Fewer buttons than asked for: the spotlight stays where it was.
            if (buttons.size() > want) {
                tutorialStep->targetRectName = buttons[want];
                targetName = buttons[want];
            }
            break;
        }
    }
}

// Works in fractions of the screen with y upwards. On a screen of 1000 by 500, a target at (200,
// 100), sized 100 by 50 with its pivot in the middle, gives L 0.15, R 0.25, B 0.15 and T 0.25. The
// eight boxes aim to fill the screen around that rectangle and leave it open.
void TutorialsUI::HandleOverlay(const ControlRect& target, Vector2 screen, float dt) {
    darkenObj = true;
    // At least 1, so a screen reported as 0 wide or high does not divide by zero.
    float W = std::max(screen.x, 1.f), H = std::max(screen.y, 1.f);
    Vector2 pos = target.position();
    float L = pos.x / W - target.size.x * target.pivot.x / W;
    float R = pos.x / W + target.size.x * (1 - target.pivot.x) / W;
    float T = pos.y / H + target.size.y * (1 - target.pivot.y) / H;
    float B = pos.y / H - target.size.y * target.pivot.y / H;
    std::array<Box, 8> want{};
    want[TopLeft] = {{0, T}, {L, 1}};
    want[Top] = {{L, T}, {R, 1}};
    want[TopRight] = {{R, T}, {1, 1}};
    want[Right] = {{R, B}, {1, T}};
    want[BottomRight] = {{R, 0}, {1, B}};
    want[Bottom] = {{L, 0}, {R, B}};
    want[BottomLeft] = {{0, 0}, {L, B}};
    want[Left] = {{0, B}, {L, T}};
    // A long frame must not throw the boxes past the hole.
    float f = snapBoxes_ ? 1.f : std::clamp(dt * boxSpeed, 0.f, 1.f);
    snapBoxes_ = false;
    // Corners move a share f of the distance left: with 0.25, an edge at 0.1 heading for 0.5 goes
    // to 0.2. At 1 they land on the goal.
    for (size_t i = 0; i < boxes.size(); ++i) {
        boxes[i].min = Lerp(boxes[i].min, want[i].min, f);
        boxes[i].max = Lerp(boxes[i].max, want[i].max, f);
    }
}

// Reads the opening from the inner edges of the four side boxes, so during a glide it lags behind
// the target. With the boxes at rest in the example of HandleOverlay, it gives left 150, bottom 75
// and a size of 100 by 50 pixels.
ControlRect TutorialsUI::hole(Vector2 screen) const {
    float left = boxes[Left].max.x * screen.x, right = boxes[Right].min.x * screen.x;
    float bottom = boxes[Bottom].max.y * screen.y, top = boxes[Top].min.y * screen.y;
    return ControlRect{{left, bottom}, {right - left, top - bottom}, {0, 0}};
}

void TutorialsUI::Update() {
    if (!overlayShown) return;
    float dt = scene()->time.unscaledDeltaTime;
    if (fadingHead_) {
        titleTime += dt;
        // The floor on the travel time avoids dividing by zero when it is set to 0.
        titleNormalizedValue = std::min(1.f, titleTime / std::max(titleTravelTime, 1e-3f));
        if (titleTime > titleTravelTime) {
            fadingHead_ = false;
            fadingMid_ = true;
        }
    } else if (fadingMid_) {
        midTime += dt;
        midNormalizedValue = std::min(1.f, midTime / std::max(midTravelTime, 1e-3f));
        if (midTime > midTravelTime) fadingMid_ = false;
    }

    ChooseTarget();
    ClearBlock = tutorialStep && tutorialStep->blockTargetClicks;
    targetRect = targetName.empty() ? std::nullopt : ControlRects::shared().Find(targetName);
    if (!targetRect) {
        darkenObj = false;
        // The next control found is then framed at once, rather than by a glide from an old place.
        snapBoxes_ = true;
        return;
    }
    HandleOverlay(*targetRect, Input::screenSize(), dt);

    // A press that begins and ends on the spotlighted control is that control's press.
    if (ClearBlock || !tutorialStep) return;
    Vector2 at;
    if (PointerDown(at) && targetRect->Contains(at)) pressStartedOn_ = targetName;
    if (PointerUp(at)) {
        // Both ends must match by name, because the target can change between press and release.
        bool onIt = pressStartedOn_ == targetName && targetRect->Contains(at);
        pressStartedOn_.clear();
        // Comes last and passes a string of its own: the event can end the step, which clears
        // targetName and targetRect.
        if (onIt) EventManager::TriggerEvent(kPressedPrefix + targetName);
    }
}

}  // namespace bw
