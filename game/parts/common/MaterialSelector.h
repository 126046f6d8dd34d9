#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "game/parts/common/MaterialPrefabs.h"

namespace bw {

/// The material new shapes, blocks and scaled shapes are made of: one choice per entry of the
/// material list, each shown with its picture and name.
class MaterialSelector : public Component {
public:
    /// The live selector, or null.
    static MaterialSelector* instance;

    /// The world's material list (the scene sets it; null: nothing to choose).
    const std::vector<MaterialPrefabs>* materials = nullptr;
    /// Index of the chosen entry in the material list.
    int materialPrefabID = 0;
    /// The list of choices is open.
    bool optionsSlidingWindow = false;
    bool _init = false;

    /// The chosen entry of the world's material list (null when there is none).
    const MaterialPrefabs* materialPrefab() const;
    /// Opens or closes the list of choices.
    void OnClick();
    /// Chooses entry `i` (its whole part); an index outside the list changes nothing. Closes the
    /// list of choices.
    void SetMaterial(float i);
    /// How many entries there are to choose from.
    int Count() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    ~MaterialSelector() override;
};

}  // namespace bw
