#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace bw {

class SlidingWindow;
class TextLabel;
class TranslateText;
class UIButton;

/// What the alert offers: confirm and cancel, or a single acknowledge button.
enum class AlertType : int32_t { Choose = 0, Acknowledge = 1 };

/// The modal alert that asks or tells the player something. Only one exists; a new `Setup`
/// replaces the message, buttons and action of the one showing.
class AlertConfirm : public Component {
public:
    /// The live alert, or null.
    static AlertConfirm* instance;

    Ref<UIButton> buttonConfirm, buttonCancel, buttonAcknowledge, buttonUpdate;
    /// The message label and its translator (the message is the translation key).
    Ref<TextLabel> msgText;
    Ref<TranslateText> translater;
    Ref<SlidingWindow> slidingWindow;
    /// Runs on confirm, acknowledge or the update button; none for a plain notice.
    std::function<void()> returnAction;
    /// Opened by the update button; empty unless set up with an address.
    std::string actionURL;
    /// The kind of the alert last set up.
    AlertType alertType = AlertType::Acknowledge;
    /// The English message last set up.
    std::string message;
    /// The input frame in which Escape last answered the alert: that press closes nothing else.
    int escapeFrame = -1;
    /// Opens an address in the browser (tests replace it).
    std::function<bool(const std::string&)> openURL;

    /// Shows the alert with `msg` and the buttons of `type`; hides the main controls.
    void Setup(AlertType type, const std::string& msg, std::function<void()> action);
    /// As above, with an update button that opens `url`.
    void Setup(AlertType type, const std::string& msg, const std::string& url,
               std::function<void()> action);
    /// Closes, brings the main controls back and runs the action once.
    void Confirm();
    /// Closes and brings the main controls back; never runs the action.
    void Cancel();
    /// Brings the main controls back, closes and runs the action once.
    void Acknowledge();
    /// Closes, runs the action once and opens `actionURL` when set.
    void FollowLink();
    /// The alert is on screen.
    bool showing() const;

    void Awake() override;
    /// While showing: Escape cancels (or acknowledges a notice), Enter confirms or acknowledges.
    void Update() override;
    void OnDestroy() override;
    ~AlertConfirm() override;

private:
    void Close();
    void RunAction();
};

}  // namespace bw
