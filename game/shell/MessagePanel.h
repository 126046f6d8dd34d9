#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace bw {

class SlidingWindow;
class TextLabel;
class TranslateText;
class ToggleButton;
class UIButton;

/// The bar at the top that tells the player what the next tap does ("Tap To Add"). One per scene.
class MessagePanel : public Component {
public:
    /// The live bar, or null.
    static MessagePanel* instance;

    Ref<SlidingWindow> topMessageWindow;
    Ref<TextLabel> messageText;
    /// Translates the message (the message is the key).
    Ref<TranslateText> messageTranslator;
    /// "Add many": keep placing copies while on.
    Ref<ToggleButton> addManyToggle;
    Ref<UIButton> cancelActionButton;

    /// Shows `msg` with the cancel button and the add-many toggle as asked, hides the main
    /// controls and slides the bar in. `showAutoCenter` is accepted and has no effect.
    void SetTopMessage(const std::string& msg, bool showManyToggle, bool showAutoCenter,
                       bool showCancelActionButton);
    /// Slides the bar out and brings the main controls back.
    void CloseTopMessage();

    void Awake() override;
    void OnDestroy() override;
    ~MessagePanel() override;
};

}  // namespace bw
