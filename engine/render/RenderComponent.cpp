/*
 * Holds what renderers share: material choice, the default view test and a kept bounding box.
 * Gather calls Collect unless WorldBounds gives a box that lies outside the view. A KeptBox must
 * be measured successfully before World is used; World then reuses its last result while matrix
 * and padding stay the same bit for bit.
 */
#include "engine/render/RenderComponent.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace bw {

// The first call copies the shared material and points sharedMaterial at the copy, so edits do not
// reach other users of the original. Assigning a different sharedMaterial breaks the match, and
// the next call copies again.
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

bool RenderComponent::Gather(DrawList& out, const ViewTest& view) {
    // A renderer that can give no box is drawn untested.
    if (Vector3 mn, mx; WorldBounds(mn, mx) && view.Outside(mn, mx)) {
        LeftOut();
        return false;
    }
    Collect(out);
    return true;
}

namespace {

bool LocalBox(const std::vector<Vector3>& local, Vector3& lo, Vector3& hi) {
    if (local.empty()) return false;
    lo = hi = local[0];
    for (const Vector3& v : local) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    return lo.isFinite() && hi.isFinite();
}

// The world box of a transformed local box: its centre through the matrix, its half-size
// through the matrix's absolute values (the box round its eight turned corners, in two steps).
void CornersBox(Vector3 lo, Vector3 hi, const Matrix4x4& toWorld, float pad, Vector3& mn,
                Vector3& mx) {
    const Vector3 c = toWorld.MultiplyPoint3x4((lo + hi) * 0.5f);
    const Vector3 e = (hi - lo) * 0.5f;
    // Example: half-size (2, 1, 0) turned 90 degrees about z has rows (0, -1, 0) and (1, 0, 0),
    // giving 0*2 + 1*1 = 1 and 1*2 + 0*1 = 2, so the new half-size is (1, 2, 0). The pad is added
    // after the matrix, so scale does not change it.
    float w[3];
    for (int r = 0; r < 3; ++r)
        w[r] = std::fabs(toWorld.at(r, 0)) * e.x + std::fabs(toWorld.at(r, 1)) * e.y +
               std::fabs(toWorld.at(r, 2)) * e.z + pad;
    mn = {c.x - w[0], c.y - w[1], c.z - w[2]};
    mx = {c.x + w[0], c.y + w[1], c.z + w[2]};
}

}  // namespace

bool KeptBox::Measure(const std::vector<Vector3>& local) {
    // The kept world box came from the old local one, so it is dropped even if measuring fails.
    worldValid_ = false;
    valid = LocalBox(local, localMin, localMax);
    return valid;
}

void KeptBox::World(const Matrix4x4& toWorld, float pad, Vector3& mn, Vector3& mx) {
    if (!worldValid_ || std::memcmp(&toWorld_, &toWorld, sizeof toWorld) != 0 ||
        std::memcmp(&pad_, &pad, sizeof pad) != 0) {
        CornersBox(localMin, localMax, toWorld, pad, worldMin_, worldMax_);
        toWorld_ = toWorld;
        pad_ = pad;
        worldValid_ = true;
    }
    mn = worldMin_;
    mx = worldMax_;
}

const Material& DefaultLineMaterial() {
    // Built once and kept for the life of the program, because ParticleSystem::Collect passes its
    // address to the draw list.
    static const Material m = [] {
        Material x;
        x.lit = false;
        x.name = "Line";
        return x;
    }();
    return m;
}

}  // namespace bw
