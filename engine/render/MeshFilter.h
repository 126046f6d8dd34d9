#pragma once
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace bw {

/// Holds the mesh a `MeshRenderer` on the same object draws (shared between objects by pointer).
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
};

}  // namespace bw
