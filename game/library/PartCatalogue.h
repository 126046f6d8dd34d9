#pragma once
#include <span>

namespace bw {

/// How a catalogue entry's template is built; `Reserved` entries keep their number for a part
/// kind that is not built yet.
enum class PartFamily { Beam, Block, Shape, Wheel, Reserved };

/// Outline of a `Shape` (and of beams and blocks, which are boxes).
enum class ShapeKind { Box, Circle, Triangle, Pentagon, Hexagon };

/// One number of the parts library. The numbering is part of the project file format: entries
/// are only ever appended, never moved or reused.
struct CatalogueEntry {
    int index;             ///< the `PartPrefab` of parts made from it
    const char* name;      ///< default `PartName`
    const char* category;  ///< library category it is shown in
    const char* kind;      ///< the part class its template carries
    PartFamily family;     ///< which builder makes the template
    bool listed;           ///< offered in the library once built (false: made only by code)
    int material;          ///< index into the material list
    float length;          ///< world units: beam length, block length, wheel or shape diameter
    float thickness;       ///< world units: beam and block thickness
    ShapeKind shape;
    const char* description;  ///< default `PartDescription`
};

/// Every entry, in index order (entry i has index i).
std::span<const CatalogueEntry> PartCatalogue();
/// The entry of `index`, or null when the number was never given out.
const CatalogueEntry* FindCatalogueEntry(int index);
/// The library categories in display order.
std::span<const char* const> CatalogueCategories();
/// Built and listed: shown in the library.
bool CatalogueEntryEnabled(const CatalogueEntry& e);

}  // namespace bw
