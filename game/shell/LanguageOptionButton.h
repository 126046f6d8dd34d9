#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace bw {

/// A button that switches the interface to one language.
class LanguageOptionButton : public Component {
public:
    /// The language this button selects ("en", "ru", ...).
    std::string language_code;

    /// Stores the language, relabels every translated label, closes the language window (the
    /// sliding window two levels up, if any) and brings the main controls back.
    void ChooseLanguage();
};

}  // namespace bw
