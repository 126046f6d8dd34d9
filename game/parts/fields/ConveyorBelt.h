#pragma once
#include <array>
#include <memory>
#include <unordered_set>
#include <vector>

#include "game/core/Part.h"
#include "game/parts/common/BodiesInside.h"
#include "game/parts/fields/FieldsSettings.h"

namespace bw {

class Collider2D;
class ConveyorBelt;
class MeshRenderer;
class Object;
class PartSetting;

/// The areas over and under a conveyor: it knows the bodies lying in them and, in play, carries
/// each along the belt at one unit per second. The belt's own machine (the parts joined to it)
/// is neither carried nor counted.
class ConveyorBeltTrigger : public Component {
public:
    Ref<ConveyorBelt> conveyorBelt;

    /// The bodies inside now, destroyed ones dropped.
    std::vector<Rigidbody2D*> bodies() { return inside_.Bodies(); }
    size_t count() const { return inside_.Count(); }
    /// A new physics step: each body is carried at most once in it.
    void NewStep() { carried_.clear(); }

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

private:
    bool Carries(Collider2D& other, Rigidbody2D*& body);
    BodiesInside inside_;
    std::unordered_set<const Rigidbody2D*> carried_;
};

/// A belt between two rollers, "Belt Length" long. In play, "Control Switch Right" runs its top
/// to the right and "Control Switch Left" to the left (both: it stands still), carrying what
/// lies on it; its antenna is on while anything does.
class ConveyorBelt : public Part {
public:
    static constexpr std::array kSettingsRead = {FieldsSettings::kControlSwitchLeft,
                                                 FieldsSettings::kControlSwitchRight,
                                                 FieldsSettings::kBeltLength};

    Ref<Object> SideLeftTx, SideRightTx, CenterTx, MiddleBeltTx;
    Ref<Object> TriggerTop, TriggerBottom;
    std::shared_ptr<PartSetting> lengthSetting;
    Ref<Switch> powerSwitchLeft, powerSwitchRight;
    Ref<MeshRenderer> RightRenderer, LeftRenderer, MiddleRenderer;
    /// -1, 0 or 1: the way the top runs.
    float speed = 0;
    Ref<ConveyorBeltTrigger> beltTrigger;
    Ref<Antenna> antenna;

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;

private:
    void Shape();
};

}  // namespace bw
