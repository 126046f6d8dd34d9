// The environments panel, reached from the menu as the player reaches it: a choice changes the
// world's gravity, air and water, rebuilds the sky and the landscape, and brings back the main
// controls; on an empty world the view moves to the new environment's opening stretch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/core/WorldController.h"
#include "game/shell/EnvironmentSelector.h"
#include "game/shell/RadioButton.h"
#include "game/shell/RadioButtons.h"
#include "game/shell/UIButton.h"
#include "game/terrain/BackgroundManager.h"
#include "game/terrain/CloudManager.h"
#include "game/terrain/TerrainChunk.h"
#include "game/terrain/TerrainController.h"
#include "tests/support/GameHarness.h"

namespace bw {
namespace {

class EnvironmentsPanelTest : public ::testing::Test {
protected:
    void Run(const std::string& code) {
        Status s = game.Run(code);
        ASSERT_TRUE(s) << s.error;
    }
    void Choose(const std::string& name) {
        Run("press('Menu Button') frames(30) press('Environments Button') frames(30) "
            "press('Environment " +
            name + "') frames(40)");
    }
    test::GameHarness game{test::GameHarness::Options{.ownDataFolder = true}};
};

TEST_F(EnvironmentsPanelTest, AChoiceFromTheMenuChangesTheWorldAndBringsBackTheControls) {
    game.Frames(2);
    auto* world = WorldController::instance;
    ASSERT_TRUE(world && CloudManager::instance && TerrainController::instance);
    ASSERT_GE(world->environmentDatas.size(), 3u);
    struct Case {
        int index;
        std::string name;
    };
    for (const Case& c : {Case{2, "Moon"}, Case{1, "Desert"}, Case{1, "Desert"}, Case{0, ""}}) {
        const EnvironmentData& env = world->environmentDatas[c.index];
        const std::string name = c.name.empty() ? env.environmentName : c.name;
        const int before = TerrainController::instance->tileMap[1]->generations();
        Choose(name);
        EXPECT_EQ(world->EnvironmentId, c.index) << name;
        EXPECT_FLOAT_EQ(Physics2D::Of(game.scene()).gravity().y, -env.Gravity) << name;
        EXPECT_FLOAT_EQ(world->AirDrag, env.AtmospherePressure / 14.7f * 0.05f) << name;
        // Chosen again or not, the landscape and the clouds are rebuilt.
        EXPECT_GT(TerrainController::instance->tileMap[1]->generations(), before) << name;
        EXPECT_EQ(CloudManager::instance->cloudCount(),
                  CloudManager::kSceneTiles * env.SkyPrefabData.cloudsPerTile)
            << name;
        EXPECT_EQ(TerrainController::instance->tileMap[1]->GetWorld().waterLevel, env.waterLevel);
        Camera* cam = Camera::Main(game.scene());
        ASSERT_TRUE(cam);
        // The sky takes the environment's air colour, or space above its atmosphere (the Moon's
        // ends a unit above the ground).
        const float altitude = cam->transform().position().y;
        if (altitude < env.AtmosphereFadeoutStart) {
            EXPECT_EQ(cam->backgroundColor, env.AtmosphereColor) << name;
        } else if (altitude > env.AtmosphereFadeoutEnd) {
            EXPECT_EQ(cam->backgroundColor, BackgroundManager::kSpace) << name;
        }
        // The panel is gone and the main controls are back.
        Run("local w = {} for _, n in ipairs(windows()) do w[n] = true end "
            "assert(w['Tool Bar'] and w['Menu Bar'], 'main controls hidden') "
            "assert(not w['Environments Panel'], 'the panel stayed')");
        // An empty world opens over dry ground above the water.
        float ground = *TerrainController::instance->GroundHeightAt(cam->transform().position().x);
        if (env.waterLevel > 0) {
            EXPECT_GT(ground, env.waterLevel) << name;
        }
    }
}

TEST_F(EnvironmentsPanelTest, AWorldWithPartsKeepsItsViewWhenTheEnvironmentChanges) {
    Run("local x = camera().x add_part(1, x, ground_height(x) + 3) frames(2)");
    Camera* cam = Camera::Main(game.scene());
    ASSERT_TRUE(cam);
    const Vector3 before = cam->transform().position();
    Choose("Moon");
    EXPECT_EQ(WorldController::instance->EnvironmentId, 2);
    // (The editor's view eases a little on its own; a move to an opening stretch is far larger.)
    EXPECT_NEAR(cam->transform().position().x, before.x, 1.0f);
    EXPECT_NEAR(cam->transform().position().y, before.y, 1.0f);
}

// The view window's drop-down: its button names the current environment, a press opens one
// choice per environment, and a choice closes them and changes the world as the panel does.
TEST_F(EnvironmentsPanelTest, TheViewWindowsDropDownChoosesAnEnvironmentAsThePanelDoes) {
    game.Frames(2);
    auto* world = WorldController::instance;
    auto* selector = EnvironmentSelector::instance;
    ASSERT_TRUE(world && selector && TerrainController::instance);
    // What `view()` reports, as a script reads it.
    auto viewSays = [this](const std::string& field, const std::string& expected) {
        Run("local v = tostring(view()." + field + ") assert(v == '" + expected + "', 'view()." +
            field + " is ' .. v)");
    };
    Run("press('Menu Button') frames(30) press('View Button') frames(30)");
    viewSays("environment", world->environmentDatas[0].environmentName);
    viewSays("environments", "false");
    // Pressing the button again closes the choices without choosing.
    Run("press('Environment Selector') frames(2)");
    viewSays("environments", "true");
    Run("press('Environment Selector') frames(2)");
    viewSays("environments", "false");
    EXPECT_EQ(world->EnvironmentId, 0);

    for (int index : {1, 2, 2}) {
        const EnvironmentData& env = world->environmentDatas[static_cast<size_t>(index)];
        const int before = TerrainController::instance->tileMap[1]->generations();
        Run("press('Environment Selector') frames(2) press('Environment Option " +
            env.environmentName + "') frames(40)");
        EXPECT_EQ(world->EnvironmentId, index);
        EXPECT_FLOAT_EQ(Physics2D::Of(game.scene()).gravity().y, -env.Gravity);
        EXPECT_FLOAT_EQ(world->AirDrag, env.AtmospherePressure / 14.7f * 0.05f);
        EXPECT_GT(TerrainController::instance->tileMap[1]->generations(), before);
        EXPECT_EQ(TerrainController::instance->tileMap[1]->GetWorld().waterLevel, env.waterLevel);
        EXPECT_EQ(CloudManager::instance->cloudCount(),
                  CloudManager::kSceneTiles * env.SkyPrefabData.cloudsPerTile);
        viewSays("environment", env.environmentName);
        viewSays("environments", "false");
        viewSays("open", "true");
    }
    // A choice made elsewhere shows on the button when the window opens again.
    Run("press('Close View Button') frames(30)");
    Choose(world->environmentDatas[1].environmentName);
    Run("press('Menu Button') frames(30) press('View Button') frames(30)");
    viewSays("environment", world->environmentDatas[1].environmentName);
    const auto& group = selector->radioButtons->buttons;
    ASSERT_EQ(group.size(), world->environmentDatas.size());
    EXPECT_EQ(selector->radioButtons->selected, 1);
    EXPECT_EQ(group[1]->buttonImage, selector->radioButtons->colorSelected);
    EXPECT_EQ(group[2]->buttonImage, selector->radioButtons->colorNotSelected);
    // A choice outside the list changes nothing.
    selector->SetEnvironment(7);
    selector->SetEnvironment(-1);
    EXPECT_EQ(world->EnvironmentId, 1);
}

// The drop-down's button carries an arrow that says whether its list is open, whichever way the
// list opened or closed.
TEST_F(EnvironmentsPanelTest, TheDropDownsArrowPointsUpExactlyWhileItsListIsOpen) {
    game.Frames(2);
    auto* selector = EnvironmentSelector::instance;
    ASSERT_TRUE(selector && selector->ourButtonText && selector->ourButtonText->arrow);
    const std::string other =
        "Environment Option " + WorldController::instance->environmentDatas[1].environmentName;
    using Arrow = UIButton::Arrow;
    struct Step {
        std::string code;
        Arrow arrow;
    };
    const std::vector<Step> steps = {
        {"press('Menu Button') frames(30) press('View Button') frames(30)", Arrow::Down},
        {"press('Environment Selector') frames(2)", Arrow::Up},
        {"press('Environment Selector') frames(2)", Arrow::Down},
        {"press('Environment Selector') frames(2)", Arrow::Up},
        {"press('" + other + "') frames(40)", Arrow::Down},
        {"press('Environment Selector') frames(2)", Arrow::Up},
        // Escape closes the list and leaves the window.
        {"key('escape', true) frames(1) key('escape', false) frames(30) "
         "assert(view().open, 'Escape closed the view window with the list')",
         Arrow::Down},
        {"press('Environment Selector') frames(2)", Arrow::Up},
        // Closing the window closes its list too.
        {"press('Close View Button') frames(30)", Arrow::Down},
        {"press('Menu Button') frames(30) press('View Button') frames(30)", Arrow::Down},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        Run(steps[i].code);
        const bool open = steps[i].arrow == Arrow::Up;
        EXPECT_EQ(selector->optionsShown(), open) << "step " << i + 1 << ": " << steps[i].code;
        EXPECT_EQ(selector->ourButtonText->arrow(), steps[i].arrow)
            << "step " << i + 1 << ": " << steps[i].code;
    }
}

}  // namespace
}  // namespace bw
