#pragma once
#include <span>

namespace bw {

/// One number of the parts library. The numbering is part of the project file format: entries
/// are only ever appended, never moved or reused. What a part is made of and how big it is
/// belongs to its family (game/parts/<family>/), which registers a builder for the class.
struct CatalogueEntry {
    int index;                ///< the `PartPrefab` of parts made from it
    const char* name;         ///< default `PartName`
    const char* category;     ///< library category it is shown in
    const char* kind;         ///< the part class its template carries
    bool listed;              ///< offered in the library once built (false: made only by code)
    const char* description;  ///< default `PartDescription`
};

/// Every entry, in index order (entry i has index i).
std::span<const CatalogueEntry> PartCatalogue();
/// The entry of `index`, or null when the number was never given out.
const CatalogueEntry* FindCatalogueEntry(int index);
/// The library categories in display order.
std::span<const char* const> CatalogueCategories();

}  // namespace bw
