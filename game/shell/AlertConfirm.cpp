/*
 * Runs one modal alert at a time. Setup stores the action and message, picks the buttons, hides
 * the main controls and slides the window in. A button or key then ends in Confirm, Cancel,
 * Acknowledge or FollowLink, which close the window and bring the controls back. All but Cancel
 * then run the stored action, which may itself call Setup for a follow-up alert.
 */
#include "game/shell/AlertConfirm.h"

#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/shell/CanvasController.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/TextLabel.h"
#include "game/shell/TranslateText.h"
#include "game/shell/UIButton.h"

namespace bw {

AlertConfirm* AlertConfirm::instance = nullptr;

namespace {
void Show(const Ref<UIButton>& b, bool on) {
    if (b) b->object()->SetActive(on);
}
void ShowMainControls() {
    if (auto* c = CanvasController::instance) c->ShowItems();
}
}  // namespace

void AlertConfirm::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
    // An opener assigned before Awake is kept.
    if (!openURL) openURL = [](const std::string& url) { return Device::OpenURL(url); };
}

void AlertConfirm::OnDestroy() {
    // A duplicate destroyed by Awake must not clear the pointer to the live alert.
    if (instance == this) instance = nullptr;
}

AlertConfirm::~AlertConfirm() {
    if (instance == this) instance = nullptr;
}

void AlertConfirm::Setup(AlertType type, const std::string& msg, std::function<void()> action) {
    Show(buttonUpdate, false);
    actionURL.clear();
    returnAction = std::move(action);
    alertType = type;
    message = msg;
    if (msgText) msgText->text = msg;
    if (translater) translater->SetStringKey(msg);
    Show(buttonAcknowledge, type == AlertType::Acknowledge);
    Show(buttonConfirm, type == AlertType::Choose);
    Show(buttonCancel, type == AlertType::Choose);
    if (auto* c = CanvasController::instance) c->HideItems();
    if (slidingWindow) slidingWindow->SlideIn();
}

void AlertConfirm::Setup(AlertType type, const std::string& msg, const std::string& url,
                         std::function<void()> action) {
    Setup(type, msg, std::move(action));
    // Set after the inner Setup, which clears the address and hides the update button.
    actionURL = url;
    Show(buttonUpdate, true);
}

void AlertConfirm::Update() {
    // Keys are ignored while the window is still sliding.
    if (!showing() || (slidingWindow && slidingWindow->animating())) return;
    bool enter = Input::GetKeyDown("return") || Input::GetKeyDown("keypad enter");
    bool escape = Input::GetKeyDown("escape");
    if (!enter && !escape) return;
    if (escape) escapeFrame = Input::frameCount();
    // A notice takes either key. For a choice, Enter wins when both go down in the same frame.
    if (alertType == AlertType::Acknowledge)
        Acknowledge();
    else if (enter)
        Confirm();
    else
        Cancel();
}

bool AlertConfirm::showing() const {
    // With no sliding window the object's own active flag decides, and Close changes nothing.
    return slidingWindow ? slidingWindow->shown() : object()->activeSelf();
}

void AlertConfirm::Close() {
    if (slidingWindow) slidingWindow->SlideOut();
}

void AlertConfirm::RunAction() {
    // Taken out first: the action may set up a follow-up alert with an action of its own, and a
    // second press on a closing alert must not run it again.
    auto action = std::move(returnAction);
    // A moved-from function is not guaranteed to be empty, so it is cleared explicitly.
    returnAction = nullptr;
    if (action) action();
}

void AlertConfirm::Confirm() {
    Close();
    // Without this a confirmed alert whose action shows nothing would leave the screen bare.
    ShowMainControls();
    // Runs last, so a follow-up alert can hide the main controls again and slide in after this one
    // was told to close.
    RunAction();
}

void AlertConfirm::Cancel() {
    Close();
    returnAction = nullptr;
    ShowMainControls();
}

void AlertConfirm::Acknowledge() {
    ShowMainControls();
    Close();
    RunAction();
}

void AlertConfirm::FollowLink() {
    Close();
    ShowMainControls();
    // Copied first, because an action that calls Setup clears or replaces actionURL.
    std::string url = actionURL;
    RunAction();
    if (!url.empty() && openURL) openURL(url);
}

}  // namespace bw
