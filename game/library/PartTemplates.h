#pragma once
#include <vector>

#include "engine/scene/Template.h"
#include "game/library/PartCatalogue.h"
#include "game/library/PartTemplate.h"
#include "game/parts/common/MaterialPrefabs.h"

namespace bw {

class PartKindRegistry;

/// Builds the library's templates from the catalogue with the builders the families registered;
/// numbers no builder makes become unbuildable placeholders with their future name and category.
class PartTemplates {
public:
    /// The template of one catalogue entry, its looks taken from `materials`.
    static PartTemplate Make(const CatalogueEntry& e, const std::vector<MaterialPrefabs>& materials,
                             const PartKindRegistry& kinds);
    /// One template per catalogue entry, in index order.
    static std::vector<PartTemplate> All(const std::vector<MaterialPrefabs>& materials,
                                         const PartKindRegistry& kinds);
    /// The object that carries a joint: a screw head.
    static Template ScrewObject();
    /// A rope: a cord between two knots.
    static Template RopeObject();
};

}  // namespace bw
