#include "engine/render/RenderComponent.h"

namespace bw {

std::shared_ptr<Material> RenderComponent::material() {
    if (!instance_ || sharedMaterial != instance_) {
        instance_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                                   : std::make_shared<Material>();
        sharedMaterial = instance_;
    }
    return instance_;
}

const Material& RenderComponent::drawMaterial() const {
    static const Material kWhite;
    return sharedMaterial ? *sharedMaterial : kWhite;
}

const Material& DefaultLineMaterial() {
    static const Material m = [] {
        Material x;
        x.lit = false;
        x.name = "Line";
        return x;
    }();
    return m;
}

}  // namespace bw
