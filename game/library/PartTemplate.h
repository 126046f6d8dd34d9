#pragma once
#include <memory>
#include <string>

#include "engine/scene/Template.h"

namespace bw {

class Texture;

/// One entry of the parts library: the factory that builds a fully configured part, with what
/// the library shows about it.
struct PartTemplate {
    int index = 0;         ///< `PartPrefab` of parts made from it
    std::string PartName;  ///< caption and default display name
    std::string PartDescription;
    std::string category;
    std::string kind;  ///< the part class the template carries
    /// False: not offered in the library, still creatable by index (projects may name it).
    bool _enabled = true;
    /// False: the number is reserved for a kind not built yet; nothing can be created from it.
    bool buildable = true;
    Template tmpl;
    /// Picture shown on its library button, drawn the first time it is asked for (a game that
    /// never opens the library never pays for it); null for a template that builds nothing.
    const std::shared_ptr<Texture>& Icon() const;
    /// Set by the first `Icon()`, or beforehand to give the template a picture of its own.
    mutable std::shared_ptr<Texture> partIcon;
    mutable bool iconDrawn = false;
};

}  // namespace bw
