#include "game/terrain/BackgroundManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/terrain/AtmospherePicture.h"
#include "game/terrain/EnvironmentData.h"
#include "game/terrain/ParallaxBackground.h"

namespace bw {

BackgroundManager* BackgroundManager::instance = nullptr;

float BackgroundManager::ViewHalfHeightAt(const Camera& camera, float z) {
    const float distance = std::max(z - camera.transform().position().z, camera.nearClipPlane);
    const float perspective = distance * std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.0f);
    float flat = camera.orthographicSize;
    if (camera.backdropDepth > 0 && z > camera.backdropPlaneZ) {
        // The flat view draws that depth shrunk toward its eye line (see the camera's backdrop).
        const float d = camera.backdropDepth * camera.orthographicSize;
        if (d > 0) flat *= (d + (z - camera.backdropPlaneZ)) / d;
    }
    // While the view blends between the two, either may be the larger.
    if (camera.hasProjectionOverride()) return std::max(flat, perspective);
    return camera.orthographic ? flat : perspective;
}

BackgroundManager::Tints BackgroundManager::PictureTints(const std::string& picture, Color air) {
    if (picture == "stars") return {{1, 1, 1, 0}, {1, 1, 1, 1}};
    if (picture == "haze") {
        const Color light = Color::Lerp(air, Color::white(), 0.55f);
        return {{light.r, light.g, light.b, 0.85f}, {light.r, light.g, light.b, 0}};
    }
    return {Color::clear(), Color::clear()};
}

BackgroundManager* BackgroundManager::Build(Scene& scene, Camera& camera) {
    Object* root = scene.CreateObject("Atmosphere");
    auto* m = root->AddComponent<BackgroundManager>();
    Ref<Camera> cam = &camera;
    m->camera_ = cam;
    auto layer = [&](const char* name, float z) {
        Object* o = scene.CreateObject(name, root);
        o->transform.SetPosition({0, 0, z});
        auto* p = o->AddComponent<ParallaxBackground>();
        // The pictures are the sky around the camera, so they go up with it.
        p->Grounded = false;
        p->cameraPosition = [cam] { return cam ? cam->transform().position() : Vector3{}; };
        p->cameraFlat = [cam] { return !cam || cam->orthographic; };
        p->coverSize = [cam](float at) {
            if (!cam) return Vector2{1, 1};
            const float h = 2 * ViewHalfHeightAt(*cam, at);
            return Vector2{h * cam->aspect(), h};
        };
        p->screenPixels = [cam] {
            return cam ? Vector2{static_cast<float>(cam->pixelWidth()),
                                 static_cast<float>(cam->pixelHeight())}
                       : Vector2{1, 1};
        };
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = std::make_shared<Mesh>(Mesh::Quad(1, 1));
        // Its own material: each layer tints and scrolls its own picture.
        auto material = std::make_shared<Material>(Color::clear(), name);
        material->lit = false;
        material->transparent = true;
        // Part of the backdrop: drawn behind the landscape, never over a machine.
        material->background = true;
        r->sharedMaterial = material;
        r->visible = false;
        p->material = material.get();
        return p;
    };
    m->AtmosphereMeshBackground = layer("Atmosphere Background", kBackgroundZ);
    m->AtmosphereMeshForeground = layer("Atmosphere Foreground", kForegroundZ);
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
    air_ = ed.AtmosphereColor;
    // Above the start of the air's fade a new environment's sky is written at the next frame
    // even where its fade equals the old one's; in full air the sky keeps its colour (the
    // environment's own, or one a script set).
    if (fade() < 1) lastFade_ = -1;
    struct Layer {
        ParallaxBackground* p;
        const std::string& picture;
    };
    const Layer layers[] = {Layer{AtmosphereMeshBackground.get(), ed.AtmosphereImageBackground},
                            Layer{AtmosphereMeshForeground.get(), ed.AtmosphereImageForeground}};
    for (int i = 0; i < 2; ++i) {
        const Layer& l = layers[i];
        if (!l.p) continue;
        l.p->FadeOutStart = ed.AtmosphereFadeoutStart;
        l.p->FadeOutEnd = ed.AtmosphereFadeoutEnd;
        const Tints t = PictureTints(l.picture, ed.AtmosphereColor);
        l.p->colorFull = t.full;
        l.p->colorFaded = t.faded;
        auto picture = AtmospherePicture(l.picture);
        bands_[i] = picture ? ColouredBand(*picture) : PictureBand{};
        // Stars keep their size on the screen; the haze spans the view once.
        l.p->tilePixels = l.picture == "stars" ? static_cast<float>(kStarsSize) : 0.0f;
        if (!l.p->tilePixels) l.p->textureScale = {1, 1};
        if (auto* r = l.p->object()->GetComponent<MeshRenderer>()) {
            r->visible = false;
            if (r->sharedMaterial) {
                r->sharedMaterial->mainTexture = picture;
                r->sharedMaterial->color = l.p->TintAt(l.p->share());
            }
        }
    }
}

float BackgroundManager::fade() const {
    return AtmosphereMeshForeground ? AtmosphereMeshForeground->share() : 1.0f;
}

Color BackgroundManager::skyTint() const { return Color::Lerp(air_, kSpace, 1 - fade()); }

float BackgroundManager::pictureShown(const ParallaxBackground* layer) const {
    if (!layer) return 0;
    auto* r = layer->object()->GetComponent<MeshRenderer>();
    if (!r || !r->sharedMaterial || !r->sharedMaterial->mainTexture) return 0;
    return r->sharedMaterial->color.a;
}

bool BackgroundManager::CutToBand(Mesh& mesh, const PictureBand& band, Vector2 scale,
                                  Vector2 offset) {
    // The quad's height u (0 at its foot, 1 at its top) shows the picture at u * scale + offset.
    float lo = 0, hi = 1;
    if (band.bounded) {
        if (scale.y == 0) {
            if (offset.y < band.lo || offset.y > band.hi) return false;
        } else {
            float a = (band.lo - offset.y) / scale.y, b = (band.hi - offset.y) / scale.y;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b);
        }
    }
    if (!(lo < hi)) return false;
    if (mesh.uv.size() == 4 && mesh.uv[0].y == lo && mesh.uv[2].y == hi) return true;
    mesh.vertices = {
        {-0.5f, lo - 0.5f, 0}, {0.5f, lo - 0.5f, 0}, {0.5f, hi - 0.5f, 0}, {-0.5f, hi - 0.5f, 0}};
    mesh.uv = {{0, lo}, {1, lo}, {1, hi}, {0, hi}};
    mesh.triangles = {0, 2, 1, 0, 3, 2};
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    mesh.MarkChanged();
    return true;
}

void BackgroundManager::LateUpdate() {
    // A picture faded out entirely costs nothing: it is not drawn at all. One that colours only a
    // band of the view (the haze along the horizon) is drawn over that band alone: on a software
    // rasteriser the clear rest would be a pass over most of the screen every frame.
    const ParallaxBackground* layers[] = {AtmosphereMeshBackground.get(),
                                          AtmosphereMeshForeground.get()};
    for (int i = 0; i < 2; ++i) {
        const ParallaxBackground* p = layers[i];
        auto* r = p ? p->object()->GetComponent<MeshRenderer>() : nullptr;
        if (!r) continue;
        r->visible = pictureShown(p) > 0.002f;
        if (r->visible && r->mesh && r->sharedMaterial)
            r->visible = CutToBand(*r->mesh, bands_[i], r->sharedMaterial->mainTextureScale,
                                   r->sharedMaterial->mainTextureOffset);
    }
    // The sky's colour is written only when the fade moves, so a colour set from outside (a
    // script's camera, an environment's sky in full air) stands until the camera climbs.
    const float f = fade();
    if (f == lastFade_ || !camera_) return;
    lastFade_ = f;
    camera_->backgroundColor = skyTint();
    camera_->fogColor = skyTint();
}

}  // namespace bw
