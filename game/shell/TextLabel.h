#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace bw {

/// A line of text on an interface object; the window views draw it as it is (a `TranslateText`
/// on the same object keeps it in the chosen language).
class TextLabel : public Component {
public:
    /// What the label shows now.
    std::string text;
    /// Wrap long text to the window's width instead of widening the window.
    bool wrap = true;
};

}  // namespace bw
