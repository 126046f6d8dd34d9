#pragma once
#include "engine/scene/Component.h"

namespace bw {

/// Ctrl+S opens the save panel and Ctrl+O the load panel, closing the other and the menu panel.
/// Nothing happens while a text field has the keyboard or an alert is showing.
class SaveHelperShortcuts : public Component {
public:
    void Update() override;
};

}  // namespace bw
