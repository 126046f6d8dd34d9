#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/Part.h"
#include "game/parts/common/BodiesInside.h"

namespace bw {

class Antenna;
class Collider2D;
class Material;
class MeshRenderer;
class Rigidbody2D;

/// On while any body other than its own and those joined to it is inside its area. Bodies are
/// counted by the colliders they have inside, so one half inside still counts; a body that is
/// destroyed inside leaves the count.
class ItemSensor : public Part {
public:
    /// The output (also `partAntennas[0]`).
    Ref<Antenna> antenna;
    /// The area's look and its two materials.
    Ref<MeshRenderer> meshRenderer;
    std::shared_ptr<Material> onSensorMat, offSensorMat;
    /// The area: its trigger collider.
    Ref<Collider2D> area;

    /// The bodies inside now (destroyed ones dropped).
    std::vector<Rigidbody2D*> bodies();
    std::vector<std::pair<std::string, double>> LiveState() const override;

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    /// The output and the area's look follow what is inside.
    void LateUpdate() override;

private:
    BodiesInside inside_;
};

}  // namespace bw
