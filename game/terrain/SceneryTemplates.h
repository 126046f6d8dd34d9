#pragma once
#include <string>
#include <vector>

#include "engine/scene/Template.h"

namespace bw {

/// The scenery an environment can scatter (trees, rocks, bushes …) and the clouds of its sky,
/// built from low-poly meshes. Each stands on its local origin, about 2–3 units tall at scale 1.
class SceneryTemplates {
public:
    /// The template of that name, or null.
    static const Template* Find(const std::string& name);
    /// Every name, for the environment files and their checks.
    static std::vector<std::string> Names();
};

}  // namespace bw
