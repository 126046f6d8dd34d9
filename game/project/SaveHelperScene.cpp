/*
 * Assembles the save and load panels, the object that draws them and handles their shortcuts, and
 * the two menu entries that open them. Each panel object carries its sliding window and its
 * controller, and the controller gets a reference to that window so it can slide itself in and
 * out. The returned references let the caller reach both controllers.
 */
#include "game/project/SaveHelperScene.h"

#include <functional>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/project/LoadFileRowUI.h"
#include "game/project/LoadHelper.h"
#include "game/project/LoadHelperView.h"
#include "game/project/SaveHelper.h"
#include "game/project/SaveHelperShortcuts.h"
#include "game/project/SaveHelperView.h"
#include "game/shell/CanvasController.h"
#include "game/shell/MenuEntry.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/UIButton.h"

namespace bw {

namespace {

// Fills one load row when the template is used. Both share markers start inactive, so a new row
// shows neither until other code turns one on.
void BuildRow(Object& o) {
    auto* row = o.AddComponent<LoadFileRowUI>();
    Scene& scene = *o.scene();
    row->shareObj = scene.CreateObject("Share", &o);
    row->alreadySharedObj = scene.CreateObject("Already Shared", &o);
    row->shareObj->SetActive(false);
    row->alreadySharedObj->SetActive(false);
}

}  // namespace

SavePanels BuildSavePanels(Scene& scene) {
    SavePanels p;
    Object* saveObj = scene.CreateObject("Save Panel");
    auto* saveWindow = saveObj->AddComponent<SlidingWindow>();
    auto* save = saveObj->AddComponent<SaveHelper>();
    save->slidingWindow = saveWindow;
    p.save = save;

    Object* loadObj = scene.CreateObject("Load Panel");
    auto* loadWindow = loadObj->AddComponent<SlidingWindow>();
    auto* load = loadObj->AddComponent<LoadHelper>();
    load->slidingWindow = loadWindow;
    load->scrollRect = scene.CreateObject("Load List", loadObj);
    load->loadRowPrefab = {"Load Row", BuildRow};
    p.load = load;

    Object* view = scene.CreateObject("Save Panels View");
    view->AddComponent<SaveHelperView>()->guiOrder = 25;
    view->AddComponent<LoadHelperView>()->guiOrder = 25;
    view->AddComponent<SaveHelperShortcuts>();

    // The menu callbacks hold Refs and test them on each click, so a click does nothing when the
    // panel is gone.
    Ref<SaveHelper> s = save;
    Ref<LoadHelper> l = load;
    AddMenuEntry(scene, "Save Button", "Save", [s] {
        if (s) s->Open();
    });
    AddMenuEntry(scene, "Load Button", "Load", [l] {
        if (l) l->Open();
    });
    // The canvas is looked up once, here, so it has to exist before this call for the panels to be
    // left out of project pictures.
    if (auto* canvas = CanvasController::instance) {
        canvas->screenCaptureHideList.push_back(saveObj);
        canvas->screenCaptureHideList.push_back(loadObj);
    }
    saveWindow->SlideOut();
    loadWindow->SlideOut();
    return p;
}

}  // namespace bw
