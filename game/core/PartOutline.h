#pragma once
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace bw {

class Part;
class LineRenderer;
class Material;

/// Draws a part's outline and shows its state through it: black normally, the x-ray look in
/// x-ray view, the selected look while selected or held.
class PartOutline : public Component {
public:
    Ref<Part> part;
    Ref<LineRenderer> line;

    /// Shows the x-ray look (outline over everything) or the normal one.
    void ShowLines(bool show);
    void SetSelected(bool s);
    void SetHolding(bool set, bool primary);
    bool selected() const { return selected_; }
    bool holding() const { return holding_; }
    bool xray() const { return xray_; }

    /// Adds a closed outline of `points` (local space) drawn by a line renderer on `o`.
    static PartOutline* AddTo(Object& o, std::vector<Vector3> points, float width = 0.05f);

private:
    void Refresh();
    bool xray_ = false, selected_ = false, holding_ = false;
};

}  // namespace bw
