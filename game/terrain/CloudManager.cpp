/*
 * Fills a row of tiles with randomly placed clouds and slides the row left past the camera,
 * wrapping tiles round as they fall behind. Build lays out the tiles, InitSkyPrefabs has to run
 * before FixedUpdate moves anything, and FixedUpdate then calls Drift while the playing hook
 * returns true. Clouds are placed in the local space of their tile, so moving the tiles carries
 * them along.
 */
#include "game/terrain/CloudManager.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/terrain/SceneryTemplates.h"

namespace bw {

CloudManager* CloudManager::instance = nullptr;

CloudManager* CloudManager::Build(Scene& scene, int tiles) {
    Object* root = scene.CreateObject("Clouds");
    auto* m = root->AddComponent<CloudManager>();
    for (int i = 0; i < tiles; ++i) {
        Object* t = scene.CreateObject("Cloud Tile " + std::to_string(i), root);
        t->transform.SetPosition({m->tileWidth * static_cast<float>(i), 0, 0});
        m->CloudTiles.push_back(t);
    }
    return m;
}

void CloudManager::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void CloudManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

CloudManager::~CloudManager() {
    if (instance == this) instance = nullptr;
}

void CloudManager::InitSkyPrefabs(const SkyPrefabData& skyData) {
    for (Ref<Object>& o : loadedObjs)
        if (o) scene()->Destroy(o.get());
    loadedObjs.clear();
    skyPrefabData = skyData;
    for (const std::string& name : skyData.cloudPrefabs) {
        // Static, so a missing template is logged once per run and not again at each change of
        // environment.
        static std::set<std::string> told;
        if (!SceneryTemplates::Find(name) && told.insert(name).second)
            Log::Line("No cloud template \"" + name + "\"; none of it is made");
    }
    for (size_t i = 0; i < CloudTiles.size(); ++i) {
        Object* tile = CloudTiles[i].get();
        if (!tile) continue;
        // Undoes the drift so far; the next Drift wraps the tile back around the camera if this
        // spot is outside its band.
        tile->transform.SetPosition({tileWidth * static_cast<float>(i), 0, 0});
        // With no names there is nothing to pick from, and indexing the empty list below would be
        // invalid.
        if (skyData.cloudPrefabs.empty()) continue;
        for (int32_t c = 0; c < skyData.cloudsPerTile; ++c) {
            // Drawn in the order template, x, y, z, scale, whatever is missing.
            int pick = Random::Range(0, static_cast<int>(skyData.cloudPrefabs.size()));
            float x = Random::Range(0.0f, tileWidth);
            float y = Random::Range(skyData.lowestAltitude, skyData.highestAltitude);
            float z = Random::Range(20.0f, 500.0f);
            float scale = Random::Range(skyData.scaleLow, skyData.scaleHigh);
            const Template* t = SceneryTemplates::Find(skyData.cloudPrefabs[pick]);
            // Skipped after its five draws, so a missing template does not shift the random
            // numbers that later clouds get.
            if (!t) continue;
            Object* o = scene()->Instantiate(*t, {}, {}, tile);
            o->transform.SetLocalPosition({x, y, z});
            o->transform.SetLocalScale(o->transform.localScale() * scale);
            loadedObjs.push_back(o);
        }
    }
}

void CloudManager::Drift(float c, float dt) {
    // The tiles' band starts 1.5 tiles left of the camera and holds every tile side by side. A
    // tile that leaves it moves by whole strips of tiles, so they never pile up on one spot or
    // leave gaps, however far the camera moved since the last step.
    int n = 0;
    // Counts the tiles that still exist, so the strip shrinks with them.
    for (Ref<Object>& t : CloudTiles) n += t ? 1 : 0;
    if (n == 0) return;
    const float strip = tileWidth * static_cast<float>(n);
    const float low = c - 1.5f * tileWidth;
    for (Ref<Object>& t : CloudTiles) {
        if (!t) continue;
        Vector3 p = t->transform.position();
        p.x -= kDriftSpeed * dt;
        // With three 500-wide tiles and the camera at 0, low is -750 and strip 1500. A tile at
        // -751 gives floor(-1 / 1500) = -1 and moves to 749; one at 750 gives 1 and moves to -750.
        if (p.x < low || p.x >= low + strip) p.x -= std::floor((p.x - low) / strip) * strip;
        t->transform.SetPosition(p);
    }
}

void CloudManager::FixedUpdate() {
    if (!skyPrefabData || !playing || !playing()) return;
    Object* cam = cameraTx.get();
    if (!cam)
        if (Camera* main = Camera::Main(*scene())) cam = main->object();
    if (!cam) return;
    float dt = time().fixedDeltaTime;
    Drift(cam->transform.position().x, dt);
}

int CloudManager::cloudCount() const {
    int n = 0;
    // An object waiting to be destroyed can still be reached through its Ref, so it is left out
    // here.
    for (const Ref<Object>& o : loadedObjs) n += o && !o->destroyPending() ? 1 : 0;
    return n;
}

}  // namespace bw
