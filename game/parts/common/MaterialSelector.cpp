/*
 * Holds the index of the chosen material and resolves it against a list owned elsewhere.
 */
#include "game/parts/common/MaterialSelector.h"

#include <cmath>

#include "engine/scene/Scene.h"

namespace bw {

MaterialSelector* MaterialSelector::instance = nullptr;

void MaterialSelector::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void MaterialSelector::Start() {
    // A choice made earlier has already set the flag, so the default entry 0 does not replace it.
    if (_init) return;
    _init = true;
    SetMaterial(0);
}

void MaterialSelector::OnDestroy() {
    if (instance == this) instance = nullptr;
}

MaterialSelector::~MaterialSelector() {
    if (instance == this) instance = nullptr;
}

int MaterialSelector::Count() const { return materials ? static_cast<int>(materials->size()) : 0; }

const MaterialPrefabs* MaterialSelector::materialPrefab() const {
    // Checked on each call, since the list can be null or differ from the one the index was chosen
    // in.
    if (materialPrefabID < 0 || materialPrefabID >= Count()) return nullptr;
    return &(*materials)[static_cast<size_t>(materialPrefabID)];
}

void MaterialSelector::OnClick() { optionsSlidingWindow = !optionsSlidingWindow; }

// NaN fails the first comparison and is refused like a negative. With seven entries, 6.9 chooses 6
// and 7 is refused; without a list nothing changes.
void MaterialSelector::SetMaterial(float i) {
    // Compared as a float first: a huge value must not reach the integer conversion.
    if (!(i >= 0) || i >= static_cast<float>(Count())) return;
    int id = static_cast<int>(i);
    materialPrefabID = id;
    optionsSlidingWindow = false;
    _init = true;  // a choice made before the first frame stands
}

}  // namespace bw
