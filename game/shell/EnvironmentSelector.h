#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/shell/EnvironmentPicture.h"

namespace bw {

class Object;
class RadioButton;
class RadioButtons;
class Scene;
class SlidingWindow;
class UIButton;

/// The drop-down picker of environments: its own button shows the current environment's name;
/// a press opens a row of choices, each with the environment's picture and name, and a choice
/// closes the row and makes that environment the world's.
class EnvironmentSelector : public Component {
public:
    /// The single selector, or null.
    static EnvironmentSelector* instance;

    /// Names and pictures of the world's environments, in list order.
    std::function<std::vector<std::pair<std::string, std::string>>()> environments;
    /// How environment i looks on its choice's picture; unset: choices without pictures.
    std::function<EnvironmentLook(int)> look;
    /// The world's environment choice (`SetEnvironment`) and its current environment.
    std::function<void(int)> chooseEnvironment;
    std::function<int()> currentEnvironment;

    /// The choices, the window that holds them and the selector's own button.
    Ref<RadioButtons> radioButtons;
    Ref<SlidingWindow> optionsSlidingWindow;
    Ref<UIButton> ourButtonText;
    /// Size of the choices' row in pixels (one button width per environment).
    Vector2 optionsRect{0, 0};
    /// Index of the environment chosen last (-1: none yet).
    int environmentData = -1;
    bool initialised = false;

    /// Makes the "Environment Label", the "Environment Selector" button and its hidden
    /// "Environment Options" under `parent`.
    static EnvironmentSelector* Build(Scene& scene, Object* parent);

    /// One choice per environment, in list order; once (the environments are known by then).
    void Init();
    /// What choice i does: remember it, close the choices, show its name on the selector's
    /// button and make it the world's environment. An index outside the list changes nothing.
    void SetEnvironment(int i);
    /// The selector's button: opens the choices, or closes them when they show.
    void OnClick();
    /// Shows the world's current environment on the button and among the choices (after a
    /// choice made elsewhere: the panel, a script, a loaded project).
    void Refresh();
    /// Whether the choices are open.
    bool optionsShown() const;

    void Awake() override;
    void OnDestroy() override;
    ~EnvironmentSelector() override;

private:
    std::vector<std::string> names_;
    void ShowName(int i);
};

}  // namespace bw
