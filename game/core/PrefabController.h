#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/parts/common/MaterialPrefabs.h"
#include "game/records/PartSetting.h"
#include "game/records/PartSettingType.h"

namespace bw {

class Material;
class Part;
class PartControl;
struct PartTemplate;

/// Kinds of on-screen control a visible setting asks for.
enum class PartControlKind { Slider, Toggle, Button, Joystick };

/// The templates of everything not chosen from the library (screw and rope objects, drawing
/// templates, on-screen controls), the material list, the outline looks and the universal
/// settings every part receives.
class PrefabController : public Component {
public:
    /// The live registry, or null.
    static PrefabController* instance;

    /// Makes the on-screen control of a setting for a part (the controls subsystem sets it; unset:
    /// no control is made).
    std::function<PartControl*(Part&, std::shared_ptr<PartSetting>, PartControlKind)> createControl;
    /// Object that carries a joint, and a rope.
    Template ScrewObjPrefab, RopePrefab;
    /// Outline looks: x-ray, selected, normal.
    std::shared_ptr<Material> linesXray, linesSelected, linesBlack;
    std::vector<bw::MaterialPrefabs> MaterialPrefabs = bw::MaterialPrefabs::BuiltIn();
    /// Added to every part that lacks a setting of the name, in this order.
    std::vector<std::shared_ptr<PartSetting>> universalSettings;
    /// Library numbers of the drawing tools' templates.
    int DrawPolygonPrefab = 24, DrawSquarePrefab = 25, DrawCirclePrefab = 26;

    /// The material of `id`, or the first one when out of range (null when the list is empty).
    const bw::MaterialPrefabs* GetMaterial(int id) const;

    void Awake() override;
    void OnDestroy() override;
    ~PrefabController() override;

    /// "Fixed Rotation", "Fixed Position", "Fixed X Axis", "Fixed Y Axis": Boolean, off.
    static std::vector<std::shared_ptr<PartSetting>> DefaultUniversalSettings();
};

}  // namespace bw
