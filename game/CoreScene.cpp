/*
 * Fills the scene with the objects the world runs on and wires them together through component
 * pointers and small callbacks. Components that may be gone when a callback fires are held as Ref
 * and tested first, while the world is looked up through its instance at the moment of the click.
 * The two buttons hang under windows found by name, so those windows have to exist before this
 * runs.
 */
#include "game/CoreScene.h"

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/EventManager.h"
#include "game/core/PrefabController.h"
#include "game/core/WorldController.h"
#include "game/history/CollisionSoundPool.h"
#include "game/history/SimulationControlUI.h"
#include "game/library/PartDetailsUI.h"
#include "game/library/PartsLibrary.h"
#include "game/library/PartsLibraryView.h"
#include "game/project/ProjectPaths.h"
#include "game/project/ProjectPictures.h"
#include "game/shell/GridScaler.h"
#include "game/shell/MessagePanel.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/ToggleButton.h"
#include "game/shell/UIButton.h"

namespace bw {

namespace {

// When the scene has no window of that name, the button is silently left out rather than placed
// somewhere else.
void AddButton(Scene& scene, const char* window, const char* name, const char* text,
               std::function<void()> fn) {
    Object* parent = scene.Find(window);
    if (!parent) return;
    Object* o = scene.CreateObject(name, parent);
    auto* b = o->AddComponent<UIButton>();
    b->text = text;
    b->onClick = std::move(fn);
}

}  // namespace

void BuildCoreScene(Scene& scene) {
    // A camera already in the scene is kept as it is; the settings below apply only to one made
    // here.
    if (!Camera::Main(scene)) {
        // The editor's camera control takes this camera over when it comes.
        Object* cam = scene.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform.SetPosition({0, 0, -10});
        auto* c = cam->AddComponent<Camera>();
        c->orthographicSize = 8;
        c->backgroundColor = {0.55f, 0.75f, 0.92f, 1};
    }

    Object* worldObj = scene.CreateObject("World");
    worldObj->AddComponent<PrefabController>();
    worldObj->AddComponent<WorldController>();
    worldObj->AddComponent<ProjectPaths>();
    worldObj->AddComponent<ProjectPictures>();
    scene.CreateObject("Event Manager")->AddComponent<EventManager>();
    CollisionSoundPool::Build(scene);
    BuildSimulationControls(scene);

    Object* libObj = scene.CreateObject("Parts Library Panel");
    auto* libWindow = libObj->AddComponent<SlidingWindow>();
    auto* lib = libObj->AddComponent<PartsLibrary>();
    lib->slidingWindow = libWindow;
    // The library's cells follow the menu button size: 96 x 112 pixels at the usual 100.
    auto* grid = libObj->AddComponent<GridScaler>();
    grid->cellScale = {0.96f, 1.12f};
    // The grid callbacks hold a Ref because they may outlive the library: once it is gone, reading
    // gives a zero size and writing does nothing.
    Ref<PartsLibrary> cells = lib;
    grid->getCellSize = [cells] {
        return cells ? Vector2{cells->cellWidth, cells->cellHeight} : Vector2{};
    };
    grid->setCellSize = [cells](Vector2 v) {
        if (!cells) return;
        cells->cellWidth = v.x;
        cells->cellHeight = v.y;
    };

    Object* detailsObj = scene.CreateObject("Part Details Panel");
    auto* detailsWindow = detailsObj->AddComponent<SlidingWindow>();
    detailsObj->AddComponent<PartDetailsUI>()->slidingWindow = detailsWindow;

    scene.CreateObject("Parts Library View")->AddComponent<PartsLibraryView>()->guiOrder = 15;

    // Both windows start slid out; the tool bar button below brings the library in.
    libWindow->SlideOut();
    detailsWindow->SlideOut();

    Ref<SlidingWindow> libRef = libWindow;
    AddButton(scene, "Tool Bar", "Parts Button", "Parts", [libRef] {
        if (libRef) libRef->SlideIn();
    });
    // The button only requests a clear, whereas the scripts' clear verb calls ClearConfirmed
    // directly.
    AddButton(scene, "Clear Panel", "Clear Button", "Clear", [] {
        if (auto* w = WorldController::instance) w->ClearRequest();
    });
}

}  // namespace bw
