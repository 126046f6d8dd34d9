#pragma once
#include <optional>
#include <string>

#include "engine/scene/Component.h"

namespace bw {

class TextLabel;

/// Keeps the text label on its object in the chosen language. The English text the label first
/// shows becomes the key, so translating again after a language change starts from English.
class TranslateText : public Component {
public:
    /// The label, found on first use.
    Ref<TextLabel> ourText;
    /// The English key; none until first use.
    std::optional<std::string> ourString;

    /// Shows the key in the current language (only while enabled and with a label).
    void RefreshLocalization();
    /// Makes `s` the key and shows it translated (alerts and the message bar set their text so).
    void SetStringKey(const std::string& s);

    void OnEnable() override;
};

}  // namespace bw
