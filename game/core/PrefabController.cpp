/*
 * Registers one live controller in a static pointer and, in Awake, fills in the looks, settings
 * and templates that are still empty. The pointer is cleared when that controller goes away, so
 * code that reads it must handle null.
 */
#include "game/core/PrefabController.h"

#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/PartSettingNames.h"
#include "game/library/PartTemplates.h"

namespace bw {

PrefabController* PrefabController::instance = nullptr;

std::vector<std::shared_ptr<PartSetting>> PrefabController::DefaultUniversalSettings() {
    std::vector<std::shared_ptr<PartSetting>> out;
    for (const char* name : PartSettingNames::kUniversal) {
        auto s = std::make_shared<PartSetting>();
        s->SettingName = name;
        s->PartSettingType = PartSettingType::Boolean;
        s->Value = 0;
        out.push_back(s);
    }
    return out;
}

void PrefabController::Awake() {
    // A second controller destroys its own object and returns before filling anything in, so the
    // first one stays registered.
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
    if (universalSettings.empty()) universalSettings = DefaultUniversalSettings();
    auto look = [](Color c, const char* name) {
        auto m = std::make_shared<Material>(c, name);
        m->lit = false;
        return m;
    };
    if (!linesBlack) linesBlack = look({0.05f, 0.05f, 0.06f, 1}, "Lines Black");
    if (!linesSelected) linesSelected = look({1.f, 0.78f, 0.1f, 1}, "Lines Selected");
    if (!linesXray) linesXray = look({0.3f, 0.9f, 1.f, 1}, "Lines Xray");
    if (!ScrewObjPrefab.build) ScrewObjPrefab = PartTemplates::ScrewObject();
    if (!RopePrefab.build) RopePrefab = PartTemplates::RopeObject();
}

// Without the test, a rejected duplicate would unregister the live controller on its way out.
void PrefabController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

PrefabController::~PrefabController() {
    if (instance == this) instance = nullptr;
}

// The id is the list index: with three entries, 2 gives the last, while 3 and -1 give the first.
// The result points into the list, so it can dangle once the list changes.
const bw::MaterialPrefabs* PrefabController::GetMaterial(int id) const {
    if (MaterialPrefabs.empty()) return nullptr;
    if (id < 0 || id >= static_cast<int>(MaterialPrefabs.size())) return &MaterialPrefabs[0];
    return &MaterialPrefabs[static_cast<size_t>(id)];
}

}  // namespace bw
