#pragma once
#include "engine/ui/GuiComponent.h"

namespace bw {

/// Draws the save panel while its window is shown: the name field, the feedback line, save and
/// close. Controls register as "Save Panel", "Save Name Field", "Save Panel Save",
/// "Save Panel Close". Enter in the name field saves too.
class SaveHelperView : public GuiComponent {
public:
    void OnGUI() override;
};

}  // namespace bw
