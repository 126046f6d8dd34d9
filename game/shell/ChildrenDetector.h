#pragma once
#include "engine/scene/Component.h"

namespace bw {

class Object;

/// Shows a placeholder ("nothing here yet") in a list area exactly when the area is empty,
/// checked whenever it becomes active.
class ChildrenDetector : public Component {
public:
    /// The placeholder.
    Ref<Object> ObjWhenEmpty;
    /// The list area it watches; the placeholder itself does not count as content.
    Ref<Object> ourRect;

    /// Shows or hides the placeholder for the area as it is now.
    void Refresh();
    void OnEnable() override { Refresh(); }
};

}  // namespace bw
