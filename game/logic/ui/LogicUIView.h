#pragma once
#include "engine/ui/GuiComponent.h"

namespace bw {

/// Draws the logic editor and forwards the pointer to it. Registers "Logic Box <id>" (a box's
/// title, which moves it), "Logic Input <id> <i>", "Logic Output <id> <i>", "Logic Remove <id>",
/// "Logic Gate <id> AND"/"OR", "Logic Add Gate", "Logic Add Part", "Logic Close", "Logic Area"
/// and the finder's "Finder Row <name>" (also "Finder Row <pid>").
class LogicUIView : public GuiComponent {
public:
    LogicUIView() { guiOrder = 40; }
    void OnGUI() override;
};

}  // namespace bw
