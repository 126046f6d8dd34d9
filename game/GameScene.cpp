#include "game/GameScene.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/script/LuaHost.h"
#include "game/CoreScene.h"
#include "game/CoreVerbs.h"
#include "game/PanelEscape.h"
#include "game/core/PartKindRegistry.h"
#include "game/core/WorldController.h"
#include "game/editor/ClickController.h"
#include "game/editor/EditorScene.h"
#include "game/editor/EditorVerbs.h"
#include "game/editor/PartSettings.h"
#include "game/editor/PartSettingsView.h"
#include "game/editor/SettingsListVerbs.h"
#include "game/editor/SettingsListView.h"
#include "game/editor/ShapeTools.h"
#include "game/joints/JointsScene.h"
#include "game/logic/CustomControl.h"
#include "game/logic/CustomControlCanvas.h"
#include "game/logic/LogicGraphScene.h"
#include "game/logic/LogicScene.h"
#include "game/logic/ui/LogicUI.h"
#include "game/online/client/AchievementsUI.h"
#include "game/online/client/ErrorsUI.h"
#include "game/online/client/MyProjectsUI.h"
#include "game/online/client/OnlineScene.h"
#include "game/online/client/ServerHandler.h"
#include "game/parts/destructive/DestructiveParts.h"
#include "game/parts/fields/FieldsParts.h"
#include "game/parts/motors/MotorParts.h"
#include "game/parts/motors/MotorVerbs.h"
#include "game/parts/propulsion/PropulsionParts.h"
#include "game/parts/riders/RiderButton.h"
#include "game/parts/riders/RiderParts.h"
#include "game/parts/sensors/SensorParts.h"
#include "game/parts/shapes/ShapeParts.h"
#include "game/parts/shapes/ShapeVerbs.h"
#include "game/parts/simple/SimpleParts.h"
#include "game/parts/switches/SwitchParts.h"
#include "game/parts/utility/UtilityParts.h"
#include "game/parts/winch/WinchParts.h"
#include "game/project/ProjectPictures.h"
#include "game/project/SaveHelperScene.h"
#include "game/project/SaveHelperVerbs.h"
#include "game/shell/ActionButton.h"
#include "game/shell/AdManager.h"
#include "game/shell/CanvasController.h"
#include "game/shell/EnvironmentSelector.h"
#include "game/shell/EnvironmentsPanel.h"
#include "game/shell/GraphicSettings.h"
#include "game/shell/GraphicsVerbs.h"
#include "game/shell/GridScaler.h"
#include "game/shell/PlatformDisable.h"
#include "game/shell/ProjectionKey.h"
#include "game/shell/QuitButton.h"
#include "game/shell/ShellFrame.h"
#include "game/shell/ShellVerbs.h"
#include "game/shell/UIButton.h"
#include "game/shell/ViewPanel.h"
#include "game/terrain/BackgroundManager.h"
#include "game/terrain/CloudManager.h"
#include "game/terrain/EnvironmentLoader.h"
#include "game/terrain/OpeningView.h"
#include "game/terrain/ParallaxBackground.h"
#include "game/terrain/TerrainChunk.h"
#include "game/terrain/TerrainController.h"
#include "game/terrain/TerrainVerbs.h"
#include "game/tutorials/TutorialsScene.h"
#include "game/tutorials/TutorialsUI.h"

namespace bw {

namespace {

// The landscape of the world's environments, and the camera looking at the ground at x = 0.
void BuildTerrain(Scene& scene, LuaHost& lua) {
    if (auto* world = WorldController::instance) {
        world->environmentDatas.clear();
        for (auto& e : EnvironmentLoader::LoadShipped()) world->environmentDatas.push_back(*e);
    }
    auto* terrain = TerrainController::Build(scene, [] {
        auto* w = WorldController::instance;
        return w ? w->currentEnvironment() : nullptr;
    });
    RegisterTerrainVerbs(
        lua, scene,
        {[] {
             std::vector<std::string> names;
             if (auto* w = WorldController::instance)
                 for (auto& e : w->environmentDatas) names.push_back(e.environmentName);
             return names;
         },
         [] { return WorldController::instance ? WorldController::instance->EnvironmentId : 0; },
         [](int i) {
             if (auto* w = WorldController::instance) w->SetEnvironment(i);
         }});

    // The world opens over a gentle stretch of dry ground near the origin, the ground line in
    // the lower third and open sky above; an empty world does so again in a new environment.
    Camera* cam = Camera::Main(scene);
    if (!cam) return;
    // The landscape behind the ground line recedes to a horizon at eye level.
    cam->backdropDepth = 1.0f;
    cam->backdropPlaneZ = TerrainLayout::ChunkZ + TerrainLayout::backdropZ;
    // The flat camera stands at -3 × zoom, behind the cut face and the water's face when it is
    // close: the flat view reaches back past the whole landscape front.
    cam->flatReachBehind = -TerrainLayout::ChunkZ;
    OpeningView::Place(*terrain, *cam, true);
    if (auto* world = WorldController::instance) {
        if (const EnvironmentData* env = world->currentEnvironment())
            cam->backgroundColor = env->AtmosphereColor;
        // Every choice of environment rebuilds the clouds; the sky takes the environment's air
        // colour when the environment changes (the world's first choice repeats the one made
        // here, and leaves a sky a script set alone).
        CloudManager* clouds = CloudManager::Build(scene);
        BackgroundManager* atmosphere = BackgroundManager::Build(scene, *cam);
        atmosphere->AtmosphereMeshBackground->heightOffset = [] {
            return WorldController::instance ? WorldController::instance->worldOffset.y : 0.0f;
        };
        atmosphere->AtmosphereMeshForeground->heightOffset =
            atmosphere->AtmosphereMeshBackground->heightOffset;
        clouds->playing = [] {
            auto* w = WorldController::instance;
            return w && w->playState == PlayState::Play;
        };
        auto shown = std::make_shared<int>(world->EnvironmentId);
        world->environmentChanged = [shown](const EnvironmentData& env) {
            if (auto* m = CloudManager::instance) m->InitSkyPrefabs(env.SkyPrefabData);
            if (auto* b = BackgroundManager::instance) b->SetEnvironment(env);
            auto* w = WorldController::instance;
            if (!w || w->EnvironmentId == *shown) return;
            *shown = w->EnvironmentId;
            if (Camera* c = Camera::Main(*w->scene())) c->backgroundColor = env.AtmosphereColor;
        };
        auto placed = std::make_shared<int>(world->EnvironmentId);
        world->environmentApplied = [placed](const EnvironmentData&) {
            auto* w = WorldController::instance;
            auto* t = TerrainController::instance;
            Camera* c = w ? Camera::Main(*w->scene()) : nullptr;
            if (!w || !t || !c || w->EnvironmentId == *placed) return;
            *placed = w->EnvironmentId;
            if (w->Parts().empty()) OpeningView::Place(*t, *c, false);
        };
    }
}

// The flat or perspective view (the V key and the view window) and the camera's jumps in
// altitude.
void BuildViewControls(Scene& scene) {
    Camera* cam = Camera::Main(scene);
    if (!cam) return;
    Ref<PerspectiveSwitcher> switcher = cam->object()->AddComponent<PerspectiveSwitcher>();
    switcher->blendTo = [](bool on) {
        if (auto* cc = ClickController::instance) cc->SetCamPerspective(on);
    };
    ViewPanel* view = ViewPanel::Build(scene);
    // The view window's drop-down chooses environments as the environments panel does.
    if (auto* selector = EnvironmentSelector::instance)
        if (auto* panel = EnvironmentsPanel::instance) {
            selector->environments = panel->environments;
            selector->look = panel->look;
            selector->chooseEnvironment = panel->chooseEnvironment;
            selector->currentEnvironment = [] {
                return WorldController::instance ? WorldController::instance->EnvironmentId : 0;
            };
        }
    view->perspectiveOn = [switcher] { return switcher && !switcher->orthoOn; };
    view->setPerspective = [switcher](bool on) {
        if (switcher) switcher->SetPerspective(on);
    };
    view->goToAltitude = [](float a) {
        if (auto* cc = ClickController::instance) cc->GoToAltitude(a);
    };
    // The ground jump frames the ground under the camera as the opening view does.
    view->groundAltitude = [] {
        auto* t = TerrainController::instance;
        auto* cc = ClickController::instance;
        Camera* c = cc ? cc->camera.get() : nullptr;
        if (!t || !c) return 0.0f;
        OpeningView at;
        at.ground = t->GroundHeightAt(c->transform().position().x).value_or(0.0f);
        return at.CameraY(c->orthographicSize);
    };
}

}  // namespace

void RegisterPartKinds(PartKindRegistry& registry) {
    RegisterSimpleParts(registry);
    RegisterSwitchParts(registry);
    RegisterSensorParts(registry);
    RegisterPropulsionParts(registry);
    RegisterShapeParts(registry);
    RegisterWinchParts(registry);
    RegisterUtilityParts(registry);
    RegisterDestructiveParts(registry);
    RegisterFieldsParts(registry);
    RegisterMotorParts(registry);
    RegisterRiderParts(registry);
}

void BuildGameScene(Scene& scene, LuaHost& lua, const GameServices& services) {
    RegisterPartKinds(PartKindRegistry::Shared());
    BuildShellFrame(scene);
    // Seats and vehicles offer "Sit Down" and "Get Up" on the shell's action button.
    RiderButton::setup = [](const std::string& text, std::function<void()> act) {
        auto* c = CanvasController::instance;
        if (ActionButton* b = c ? c->actionButton.get() : nullptr)
            b->SetupButton(text, std::move(act));
    };
    RiderButton::hide = [] {
        auto* c = CanvasController::instance;
        if (ActionButton* b = c ? c->actionButton.get() : nullptr) b->object()->SetActive(false);
    };
    RiderButton::shown = [] {
        auto* c = CanvasController::instance;
        ActionButton* b = c ? c->actionButton.get() : nullptr;
        return b && b->object()->activeSelf();
    };
    RegisterShellVerbs(lua, scene);
    BuildCoreScene(scene);
    if (auto* pictures = ProjectPictures::instance) pictures->takeScreenshot = services.screenshot;
    RegisterCoreVerbs(lua, scene);
    BuildTerrain(scene, lua);
    if (auto* environments = EnvironmentsPanel::Build(scene)) {
        environments->environments = [] {
            std::vector<std::pair<std::string, std::string>> out;
            if (auto* w = WorldController::instance)
                for (auto& e : w->environmentDatas) out.emplace_back(e.environmentName, e.sprite);
            return out;
        };
        // Each button shows a little picture of its environment, drawn from the environment's
        // own colours.
        environments->look = [](int i) {
            EnvironmentLook l;
            auto* w = WorldController::instance;
            if (!w || i < 0 || i >= static_cast<int>(w->environmentDatas.size())) return l;
            const EnvironmentData& e = w->environmentDatas[static_cast<size_t>(i)];
            auto mean = [&e](size_t k, Color fallback) {
                if (k >= e.HeightTextures.size()) return fallback;
                const HeightTexture& t = e.HeightTextures[k];
                return Color{(t.colorA.r + t.colorB.r) * 0.5f, (t.colorA.g + t.colorB.g) * 0.5f,
                             (t.colorA.b + t.colorB.b) * 0.5f, 1};
            };
            l.sky = e.AtmosphereColor;
            l.far = mean(0, l.far);
            l.near = mean(1, l.near);
            l.peak = mean(3, l.peak);
            l.water = e.waterLevel > 0;
            l.airless = e.AtmospherePressure <= 0;
            return l;
        };
        environments->chooseEnvironment = [](int i) {
            if (auto* w = WorldController::instance) w->SetEnvironment(i);
        };
    }
    RegisterGraphicsVerbs(lua, scene);
    if (auto* graphics = GraphicSettings::Build(scene)) {
        graphics->applyButtonSize = [](float size) {
            GridScaler::currentButtonSize = size;
            if (auto* w = WorldController::instance)
                for (GridScaler* g : w->scene()->FindAll<GridScaler>()) g->SizeGrid(size);
        };
    }
    // The quality level decides how much scenery the landscape carries.
    if (auto* canvas = CanvasController::instance)
        canvas->applyQuality = [](int level) {
            const float share = level >= GraphicSettings::kHighest ? 1.6f : 1.0f;
            if (share == TerrainChunk::sceneryShare) return;
            TerrainChunk::sceneryShare = share;
            if (auto* t = TerrainController::instance)
                for (auto& c : t->tileMap)
                    if (c && c->generations() > 0) c->ReplaceScenery();
        };
    BuildJointsScene(scene);
    RegisterJointsVerbs(lua, scene);
    BuildPartSettingsPanel(scene);
    BuildAdvancedSettingsPanel(scene);
    BuildEditJointPanel(scene);
    BuildEditorScene(scene);
    RegisterEditorVerbs(lua, scene);
    BuildViewControls(scene);
    RegisterSettingsListVerbs(lua, scene);
    // While the pointer is on an on-screen control the editor leaves the world alone.
    BuildCustomControls(scene)->suppressInputs = [](const void* who, bool set) {
        if (auto* cc = ClickController::instance) cc->SetSuppressInputs(who, set);
    };
    // In play a joystick on the screen steers with the arrow keys; the view then stays put.
    if (auto* cc = ClickController::instance)
        cc->keysTakenElsewhere = [] {
            auto* canvas = CanvasController::instance;
            auto* area = CustomControlCanvas::instance;
            if (!canvas || !area || canvas->controlMode != ControlMode::CustomControls)
                return false;
            for (CustomControl* c : area->Controls())
                if (c->kind() == PartControlKind::Joystick) return true;
            return false;
        };
    RegisterLogicVerbs(lua, scene);
    BuildLogicGraph(scene);
    RegisterLogicGraphVerbs(lua);
    BuildLogicUI(scene)->suppressInputs = [](const void* who, bool set) {
        if (auto* cc = ClickController::instance) cc->SetSuppressInputs(who, set);
    };
    RegisterLogicUIVerbs(lua);
    if (auto* ps = PartSettings::instance)
        ps->showLogic = [](Part* p) {
            if (auto* l = LogicUI::instance) l->OpenFor(*p);
        };
    BuildShapeTools(scene);
    RegisterShapeVerbs(lua, scene);
    RegisterMotorVerbs(lua);
    BuildSavePanels(scene);
    RegisterSaveVerbs(lua, scene);
    BuildOnlineScene(scene);
    RegisterOnlineVerbs(lua, scene);
    if (auto* page = AchievementsUI::instance)
        page->suppressInputs = [](const void* who, bool set) {
            if (auto* cc = ClickController::instance) cc->SetSuppressInputs(who, set);
        };
    if (auto* page = MyProjectsUI::instance)
        page->suppressInputs = [](const void* who, bool set) {
            if (auto* cc = ClickController::instance) cc->SetSuppressInputs(who, set);
        };
    // The editor's feedback lines become rows of the messages panel.
    if (auto* cc = ClickController::instance)
        cc->addFeedback = [](const std::vector<std::string>& lines) {
            if (auto* errors = ErrorsUI::instance) errors->AddFeedback(lines);
        };
    if (auto* cc = ClickController::instance)
        cc->addComposedFeedback = [](const std::string& pattern,
                                     const std::vector<std::string>& args) {
            if (auto* errors = ErrorsUI::instance)
                errors->AddComposed(ReportKind::Feedback, pattern, args);
        };
    BuildTutorials(scene);
    RegisterTutorialVerbs(lua);
    // Adverts come and go with the main controls and before a community project plays; this
    // platform has no advert kit, so nothing is requested or shown.
    AdManager::Build(scene);
    if (auto* canvas = CanvasController::instance) {
        canvas->showAds = [] {
            // A running tutorial keeps the banner away whatever the controls do.
            if (auto* t = TutorialsUI::instance; t && t->overlayShown) return;
            if (auto* a = AdManager::instance) a->ShowAds();
        };
        canvas->hideAds = [] {
            if (auto* a = AdManager::instance) a->HideAds();
        };
    }
    if (auto* server = ServerHandler::instance)
        server->showInterstitial = [] {
            if (auto* a = AdManager::instance) a->LoadInterstitial();
        };
    WirePanelEscape(scene);
    // Last, so that it ends the menu whatever the subsystems put there. Phones close their apps
    // themselves: the button is only for the desktop.
    if (UIButton* quit = AddQuitButton(scene, services.quit, [] {
            return WorldController::instance && !WorldController::instance->Parts().empty();
        })) {
        auto* only = quit->object()->AddComponent<PlatformDisable>();
        only->Android = only->iPhone = false;
    }
}

}  // namespace bw
