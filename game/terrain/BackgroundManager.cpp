#include "game/terrain/BackgroundManager.h"

#include <memory>

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/terrain/EnvironmentData.h"
#include "game/terrain/ParallaxBackground.h"

namespace bw {

BackgroundManager* BackgroundManager::instance = nullptr;

BackgroundManager* BackgroundManager::Build(Scene& scene, Camera& camera) {
    Object* root = scene.CreateObject("Atmosphere");
    auto* m = root->AddComponent<BackgroundManager>();
    Ref<Camera> cam = &camera;
    auto layer = [&](const char* name, float z) {
        Object* o = scene.CreateObject(name, root);
        o->transform.SetPosition({0, 0, z});
        auto* p = o->AddComponent<ParallaxBackground>();
        p->cameraPosition = [cam] { return cam ? cam->transform().position() : Vector3{}; };
        p->cameraFlat = [cam] { return !cam || cam->orthographic; };
        return p;
    };
    m->AtmosphereMeshBackground = layer("Atmosphere Background", 900);
    m->AtmosphereMeshForeground = layer("Atmosphere Foreground", 600);
    // The layers write their tint only when the fade moves, so a colour set from outside (a
    // script's camera, an environment's sky in full air) stands until the camera climbs.
    auto follow = [cam](Ref<ParallaxBackground> layer, Color Camera::*field) {
        auto last = std::make_shared<float>(1.0f);
        layer->tintChanged = [cam, layer, field, last](Color c) {
            if (!cam || !layer) return;
            if (layer->share() != *last) (*cam).*field = c;
            *last = layer->share();
        };
    };
    follow(m->AtmosphereMeshBackground, &Camera::backgroundColor);
    follow(m->AtmosphereMeshForeground, &Camera::fogColor);
    return m;
}

void BackgroundManager::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void BackgroundManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

BackgroundManager::~BackgroundManager() {
    if (instance == this) instance = nullptr;
}

void BackgroundManager::SetEnvironment(const EnvironmentData& ed) {
    for (ParallaxBackground* p : {AtmosphereMeshBackground.get(), AtmosphereMeshForeground.get()}) {
        if (!p) continue;
        p->FadeOutStart = ed.AtmosphereFadeoutStart;
        p->FadeOutEnd = ed.AtmosphereFadeoutEnd;
        p->colorFull = ed.AtmosphereColor;
        p->colorFaded = kSpace;
    }
}

}  // namespace bw
