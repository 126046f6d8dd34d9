#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/GuiComponent.h"

namespace bw {

class Scene;
class TextLabel;

/// The start screen: the game's name over a plain backdrop and a pulsing "Loading..." while
/// the game gets ready underneath. It goes on by itself once its wait is over (a phone has no
/// key to press), then hands over to the game and takes itself away.
class SceneLoader : public Component {
public:
    /// The start screen on show, or null.
    static SceneLoader* instance;

    /// Loading has begun.
    bool loadScene = false;
    /// The scene loaded after the wait (the game's).
    int scene = 1;
    Ref<TextLabel> loadingText;
    /// Seconds shown before the game takes over.
    float wait = 3;
    /// Real seconds since loading began (the world's clock may stand still).
    float elapsed = 0;
    /// Loads scene `scene` (the game, already built beneath, takes over); unset: nothing more.
    std::function<void(int)> loadNewScene;

    /// The "Start Screen" object with its loading text and its view.
    static SceneLoader* Build(Scene& scene);

    /// Starts loading: the text reads "Loading..." and the wait runs.
    void LoadNewScene();
    /// The loading text's opacity now: a full swing 0 → 1 → 0 every 2 seconds.
    float LoadingOpacity() const;
    bool done() const { return done_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    ~SceneLoader() override;

private:
    bool done_ = false;
};

/// Draws the start screen over everything.
class SceneLoaderView : public GuiComponent {
public:
    void OnGUI() override;
};

}  // namespace bw
