/*
 * Runs the start screen from Build to its own removal. The first Update begins the loading, and
 * unscaled time then adds up until `wait` is reached, when `loadNewScene` is called and the object
 * destroyed. `instance` names the screen on show: a second one destroys itself in Awake, and on
 * leaving a screen clears the pointer only if it is its own.
 */
#include "game/shell/SceneLoader.h"

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/shell/TextLabel.h"
#include "game/shell/TranslateText.h"

namespace bw {

SceneLoader* SceneLoader::instance = nullptr;

SceneLoader* SceneLoader::Build(Scene& scene) {
    Object* o = scene.CreateObject("Start Screen");
    auto* loader = o->AddComponent<SceneLoader>();
    Object* t = scene.CreateObject("Loading Text", o);
    loader->loadingText = t->AddComponent<TextLabel>();
    t->AddComponent<TranslateText>();
    // Over every panel of the game beneath.
    o->AddComponent<SceneLoaderView>()->guiOrder = 1000;
    return loader;
}

void SceneLoader::Awake() {
    if (instance && instance != this) {
        Component::scene()->Destroy(object());
        return;
    }
    instance = this;
}

void SceneLoader::OnDestroy() {
    if (instance == this) instance = nullptr;
}

SceneLoader::~SceneLoader() {
    if (instance == this) instance = nullptr;
}

void SceneLoader::LoadNewScene() {
    if (loadScene) return;
    loadScene = true;
    elapsed = 0;
    if (loadingText)
        if (auto* tr = loadingText->object()->GetComponent<TranslateText>())
            tr->SetStringKey("Loading...");
}

float SceneLoader::LoadingOpacity() const {
    if (!loadScene) return 0;
    // 0 at the start, 1 after a second, 0 again after two.
    constexpr float kPi = 3.14159265f;
    // Half a second gives 0.5 - 0.5 * cos(pi / 2) = 0.5.
    return 0.5f - 0.5f * std::cos(elapsed * kPi);
}

void SceneLoader::Update() {
    if (done_) return;
    // Loading begins on the first frame by itself.
    if (!loadScene) LoadNewScene();
    elapsed += time().unscaledDeltaTime;
    if (elapsed < wait) return;
    // Set before the callback, so a later Update cannot load twice and the view stops drawing.
    done_ = true;
    if (auto load = loadNewScene) load(scene);
    Component::scene()->Destroy(object());
}

}  // namespace bw
