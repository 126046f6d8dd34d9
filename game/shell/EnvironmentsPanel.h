#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/shell/EnvironmentPicture.h"

namespace bw {

class Scene;
class SlidingWindow;
class UIButton;

/// One environment's button on the environments panel: its name, and the panel it reports to.
class EnvironmentButton : public Component {
public:
    std::string buttonName;
    /// The environment's picture (a data file; none shipped yet, so the name stands alone).
    std::string image;
    Ref<class EnvironmentsPanel> controlPanel;
    int id = 0;

    void SetData(const std::string& name, const std::string& picture, EnvironmentsPanel* panel,
                 int i);
    /// Chooses this button's environment.
    void Click();
};

/// The panel of environment buttons opened from the menu: choosing one slides the panel out,
/// brings back the main controls and makes that environment the world's.
class EnvironmentsPanel : public Component {
public:
    /// The single panel, or null.
    static EnvironmentsPanel* instance;

    /// Names and pictures of the world's environments, in list order.
    std::function<std::vector<std::pair<std::string, std::string>>()> environments;
    /// How environment i looks on its button's picture; unset: buttons without pictures.
    std::function<EnvironmentLook(int)> look;
    /// The world's environment choice (`SetEnvironment`).
    std::function<void(int)> chooseEnvironment;
    Ref<SlidingWindow> slidingWindow;
    /// Where the buttons go.
    Ref<Object> contentPanel;

    /// Makes the "Environments Panel" window and its "Environments Button" in the menu.
    static EnvironmentsPanel* Build(Scene& scene);

    /// Fills the buttons when the panel is first shown (the environments are known by then).
    void Fill();
    /// What a button's press does: slide out, show the main controls, choose.
    void SetEnvironment(int id);
    /// Opens the panel (filled on first use).
    void Open();

    void Awake() override;
    void OnDestroy() override;
    ~EnvironmentsPanel() override;

private:
    bool filled_ = false;
};

}  // namespace bw
