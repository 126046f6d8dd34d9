#pragma once
#include <vector>

#include "engine/scene/Template.h"
#include "game/core/MaterialPrefabs.h"
#include "game/core/PartCatalogue.h"
#include "game/core/PartTemplate.h"

namespace bw {

/// Builds the library's templates from the catalogue: beams, blocks, shapes and wheels now;
/// reserved numbers become unbuildable placeholders with their future name and category.
class PartTemplates {
public:
    /// The template of one catalogue entry, its looks taken from `materials`.
    static PartTemplate Make(const CatalogueEntry& e, const std::vector<MaterialPrefabs>& materials);
    /// One template per catalogue entry, in index order.
    static std::vector<PartTemplate> All(const std::vector<MaterialPrefabs>& materials);
    /// The object that carries a joint: a screw head.
    static Template ScrewObject();
    /// A rope: a cord between two knots.
    static Template RopeObject();
};

}  // namespace bw
