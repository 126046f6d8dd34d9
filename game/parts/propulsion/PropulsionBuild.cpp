/*
 * Assembles the pieces that propulsion builders have in common: settings, the physical body,
 * switch buttons, flames, smoke and sound. A builder adds the rigid body and collider itself, then
 * calls `Body` to finish them, and hangs the other pieces on the object as children or components.
 * Flames, smoke and sound are handed back in a resting state, and the part that receives the
 * pointer has to start them.
 */
#include "game/parts/propulsion/PropulsionBuild.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/history/CollisionWaker.h"
#include "game/logic/Switch.h"
#include "game/parts/common/PartBuilding.h"
#include "game/parts/common/PartMeshes.h"
#include "game/records/PartSetting.h"

namespace bw::PropulsionBuild {

// The value is stored as given, not clamped to the limits, so the caller must pass one that fits.
std::shared_ptr<PartSetting> Setting(const char* name, PartSettingType type, float value, float min,
                                     float max) {
    auto s = std::make_shared<PartSetting>();
    s->SettingName = name;
    s->PartSettingType = type;
    s->Value = value;
    s->Min = min;
    s->Max = max;
    return s;
}

std::shared_ptr<PartSetting> SwitchSetting(const char* name, int mountedIndex) {
    auto s = Setting(name, PartSettingType::Switch, 0, 0, 1);
    s->StringValue = "Switch";
    s->IndexValue = mountedIndex;
    return s;
}

Rigidbody2D* Body(Object& o, const MaterialPrefabs& mat, Collider2D* c, std::shared_ptr<Mesh> mesh,
                  std::shared_ptr<Material> look) {
    o.tag = "Part";
    // Looked up, not created: the caller must have added the rigid body already, and `c` must not
    // be null.
    auto* rb = o.GetComponent<Rigidbody2D>();
    c->SetSharedMaterial(mat.PhysicsMaterial);
    c->SetDensity(mat.Density);
    Look(o, std::move(mesh), std::move(look));
    CollisionWaker::AddTo(o);
    return rb;
}

Switch* MountSwitch(Object& o, Vector3 at, float size, const char* description) {
    Object* so = Child(o, "Switch", at);
    so->tag = "Switch";
    auto* ray = so->AddComponent<BoxCollider3D>();
    ray->size = {size, size, 0.6f};
    Look(*so, PartMeshes::Fan(PartMeshes::RegularPolygon(20, size * 0.5f)),
         Flat({0.12f, 0.12f, 0.14f, 1}, "Switch Ring"));
    auto* sw = so->AddComponent<Switch>();
    Object* lamp = Child(*so, "Lamp", {0, 0, -0.01f});
    // The lamp radius is 0.34 of the size against 0.5 for the ring, so a dark rim stays visible:
    // at size 0.2, 0.068 inside 0.1. It gets no material here, as the switch holds one for on and
    // one for off.
    sw->indicatorRenderer =
        Look(*lamp, PartMeshes::Fan(PartMeshes::RegularPolygon(20, size * 0.34f)), nullptr);
    sw->materialOff = Flat({0.3f, 0.12f, 0.1f, 1}, "Lamp Off");
    sw->materialOn = Flat({1.0f, 0.55f, 0.15f, 1}, "Lamp On");
    sw->materialOn->emissionColor = {0.6f, 0.3f, 0.05f, 1};
    sw->description = description;
    // Set last, when the lamp's renderer and both materials are in place.
    sw->SetSwitch(false);
    return sw;
}

std::shared_ptr<Mesh> EdgeOn(const std::vector<Vector2>& outline) {
    auto m = PartMeshes::Fan(outline);
    for (size_t i = 0; i < m->vertices.size(); ++i) {
        Vector3 v = m->vertices[i];
        // The point (0.5, 0.1) becomes (0, 0.1, 0.5), with texture coordinates (0.6, 2).
        m->vertices[i] = {0, v.y, v.x};
        // Along the length the pattern runs in v, so a scroll of the offset's y moves it.
        m->uv[i] = {v.y + 0.5f, v.x * 4};
    }
    // The fan was made in another plane, so its normals and bounds no longer fit the moved
    // vertices.
    m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

Object* FlameTongue(Object& parent, Vector3 at, float width, float length, const char* name) {
    Object* flame = Child(parent, name, at);
    Look(*flame, PartMeshes::Fan({{-width * 0.5f, 0}, {0, -length}, {width * 0.5f, 0}}),
         Flat({1.0f, 0.6f, 0.15f, 0.85f}, "Flame"));
    // The core is a child of the flame, so scaling or hiding the flame takes it along.
    Object* core = Child(*flame, "Flame Core", {0, 0, -0.005f});
    Look(*core, PartMeshes::Fan({{-width * 0.25f, 0}, {0, -length * 0.5f}, {width * 0.25f, 0}}),
         Flat({1.0f, 0.95f, 0.7f, 0.9f}, "Flame Core"));
    // To light it, the caller must both activate the object and give it a scale; either alone
    // shows nothing.
    flame->transform.SetLocalScale({0, 0, 0});
    flame->SetActive(false);
    return flame;
}

ParticleSystem* Smoke(Object& parent, Vector3 at, float size) {
    Object* o = Child(parent, "Smoke", at);
    o->transform.SetLocalRotation(Quaternion::Euler({0, 0, 180}));  // puffs go out of the nozzle
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = true;
    ps->startLifetime = 1.2f;
    ps->startSpeed = 3;
    ps->startSize = size;
    ps->startColor = {0.75f, 0.75f, 0.75f, 0.7f};
    ps->endColor = {0.9f, 0.9f, 0.9f, 0};
    // At 20 puffs a second living 1.2 s, about 24 exist at once, well under the cap of 120.
    ps->rateOverTime = 20;
    ps->coneAngle = 12;
    ps->maxParticles = 120;
    ps->Stop();
    return ps;
}

AudioSource* SoundLoop(Object& o, std::shared_ptr<AudioClip> clip) {
    auto* a = o.AddComponent<AudioSource>();
    a->clip = std::move(clip);
    a->loop = true;
    a->spatial = true;
    // The player is left at volume 0 and `Play` is not called here.
    a->volume = 0;
    return a;
}

}  // namespace bw::PropulsionBuild
