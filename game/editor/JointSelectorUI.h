#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace bw {

class JointSelectorRow;
class PartSetting;
class SlidingWindow;

/// The list of every joint in the world with a tick each, for a setting that names the joints
/// a part drives. Its window is "Joint Selector"; each tick is "Joint <id>".
class JointSelectorUI : public Component {
public:
    /// The live selector, or null.
    static JointSelectorUI* instance;

    Ref<SlidingWindow> ourWindow;
    /// The object the rows hang from.
    Ref<Object> scrollRect;
    std::vector<Ref<JointSelectorRow>> rows;
    /// The setting whose joints are shown.
    std::shared_ptr<PartSetting> setting;
    /// Told of every tick (the settings list records it as an edit).
    std::function<void()> edited;

    /// One row per joint object in the world, in scene order, then the window slides in.
    void ShowJoints(std::shared_ptr<PartSetting> s);
    /// Slides the window out and drops the rows.
    void Close();

    void Awake() override;
    void OnDestroy() override;
    ~JointSelectorUI() override;

private:
    void ClearRows();
};

}  // namespace bw
