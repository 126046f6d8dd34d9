#include "engine/render/RenderComponent.h"

#include <algorithm>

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

bool BoxOfPoints(const std::vector<Vector3>& local, const Matrix4x4& toWorld, float pad,
                 Vector3& mn, Vector3& mx) {
    if (local.empty()) return false;
    Vector3 lo = local[0], hi = local[0];
    for (const Vector3& v : local) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    if (!lo.isFinite() || !hi.isFinite()) return false;
    bool first = true;
    for (int i = 0; i < 8; ++i) {
        Vector3 c = toWorld.MultiplyPoint3x4(
            {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
        mn = first ? c : Vector3{std::min(mn.x, c.x), std::min(mn.y, c.y), std::min(mn.z, c.z)};
        mx = first ? c : Vector3{std::max(mx.x, c.x), std::max(mx.y, c.y), std::max(mx.z, c.z)};
        first = false;
    }
    mn = mn - Vector3{pad, pad, pad};
    mx = mx + Vector3{pad, pad, pad};
    return true;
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
