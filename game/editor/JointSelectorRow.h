#pragma once
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace bw {

class JointData;
class PartSetting;
class ToggleButton;

/// One joint of the joint selector: its name and a tick that adds its id to the setting's
/// chosen joints or takes it out.
class JointSelectorRow : public Component {
public:
    Ref<Object> ourRect;
    /// The joint's name, or "Unnamed Joint".
    std::string nameText;
    Ref<ToggleButton> ourToggle;
    std::shared_ptr<PartSetting> setting;
    std::shared_ptr<JointData> jointData;

    /// Ticked when the setting's `indexListPrimary` holds the joint's id.
    void Setup(std::shared_ptr<PartSetting> s, std::shared_ptr<JointData> joint);
    /// On: the id joins the list (once); off: it leaves it.
    void ToggleChanged(bool on);
};

}  // namespace bw
