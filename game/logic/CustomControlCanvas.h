#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/PrefabController.h"

namespace bw {

class CustomControl;
class Part;
class PartSetting;

/// The area of the screen that holds the on-screen controls (their objects are its children),
/// with what the controls need of the editor and the history. One per scene.
class CustomControlCanvas : public Component {
public:
    /// The live area, or null.
    static CustomControlCanvas* instance;

    /// Adds (true) or removes an object asking the editor to ignore world input (unset: none).
    std::function<void(const void*, bool)> suppressInputs;
    /// A control was added, removed or moved by the player: an edit worth an undo step.
    std::function<void()> edited;
    /// Pixels per canvas unit (the interface scale); the joystick's range is in canvas units.
    float unitScale = 1;

    /// Makes a control of `kind` for the part's setting on this area and sets it up; null when
    /// the kind does not fit the setting's type. `PrefabController::createControl` calls it.
    CustomControl* Create(Part& p, std::shared_ptr<PartSetting> s, PartControlKind kind);
    /// Attaches a control to a setting as the settings panel does: an existing control of the
    /// setting goes first; a switch remembers button (`IntValue` 0) or toggle (1); the setting is
    /// marked visible. Returns the control, or null with `why` set.
    CustomControl* Add(Part& p, const std::shared_ptr<PartSetting>& s, PartControlKind kind,
                       std::string* why = nullptr);
    /// Takes the setting's control away and clears its visible mark; false when it had none.
    bool Remove(Part& p, const std::shared_ptr<PartSetting>& s);
    /// The control kind a setting of this type takes, "button" / "toggle" / "slider" /
    /// "joystick" by name; nothing when the name is unknown.
    static std::optional<PartControlKind> KindByName(const std::string& name);
    static const char* KindName(PartControlKind k);
    /// Whether a control of `kind` can show a setting of the setting's type.
    static bool Fits(const PartSetting& s, PartControlKind kind);
    /// Live controls on the area, in creation order.
    std::vector<CustomControl*> Controls() const;

    void Awake() override;
    void OnDestroy() override;
    ~CustomControlCanvas() override;

private:
    /// Takes the control away; `edit`: it is the player's edit (an undo step).
    bool Remove(Part& p, const std::shared_ptr<PartSetting>& s, bool edit);
};

}  // namespace bw
