#include "game/terrain/WaterDistortion.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"

namespace bw {

namespace {
MeshRenderer* RendererOf(Component& c, Ref<MeshRenderer>& r) {
    if (!r) r = c.object()->GetComponent<MeshRenderer>();
    return r.get();
}

void Show(MeshRenderer* r, Vector2 main, Vector2 detail) {
    if (!r) return;
    // The surface's own material (each chunk makes its own), never one shared with the rest.
    Material* m = r->sharedMaterial.get();
    if (!m) return;
    m->mainTextureOffset = main;
    m->detailTextureOffset = detail;
}
}  // namespace

void WaterDistortion::Advance(float dt) {
    off1 = off1 + MoveSpeed1 * dt;
    off2 = off2 + MoveSpeed2 * dt;
    while (off1.x > 1) off1.x -= 1;
    while (off2.x > 1) off2.x -= 1;
}

void WaterDistortion::Update() {
    Advance(time().deltaTime);
    Show(RendererOf(*this, meshRenderer), off1, off2);
}

void TextureOffsetter::Advance(float dt) {
    offset1.x -= 0.025f * dt;
    offset2.x -= 0.015f * dt;
    // The pictures repeat: whole widths back keep the numbers small over a long session.
    while (offset1.x < -1) offset1.x += 1;
    while (offset2.x < -1) offset2.x += 1;
}

void TextureOffsetter::Update() {
    Advance(time().deltaTime);
    Show(RendererOf(*this, meshRenderer), offset1, offset2);
}

}  // namespace bw
