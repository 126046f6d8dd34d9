/*
 * Assembles the editor and joins its controllers through callbacks, so that they need not know one
 * another. BuildEditorScene makes or reuses the camera, then creates the tool bar, mouse joint and
 * click controller, and links them to the world, library and message panel. ConnectEditor links
 * the panels and joint helper; it runs once at the end of the build and again when EditorLinks
 * starts, since some controllers may appear only in between. Callbacks hold Refs or look up the
 * static instance when called, so most of them do nothing once their target is gone.
 */
#include "game/editor/EditorScene.h"

#include <algorithm>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ProjectionBlender.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/editor/AdvancedSettingsPanel.h"
#include "game/editor/ClickController.h"
#include "game/editor/EditJointPanel.h"
#include "game/editor/MouseJoint.h"
#include "game/editor/PartSettings.h"
#include "game/editor/ToolUI.h"
#include "game/editor/tools/ToolTable.h"
#include "game/history/SimulationControlUI.h"
#include "game/joints/DynamicJoint.h"
#include "game/joints/JointHelper.h"
#include "game/library/PartsLibrary.h"
#include "game/shell/CanvasController.h"
#include "game/shell/ControlRow.h"
#include "game/shell/MessagePanel.h"
#include "game/shell/RadioButton.h"
#include "game/shell/RadioButtons.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/ToggleButton.h"
#include "game/shell/UIButton.h"

namespace bw {

namespace {

/// Finishes the links once every controller of the scene exists, and takes the Delete key.
class EditorLinks : public Component {
public:
    // The second pass of ConnectEditor. Links made in the first pass are replaced by equal ones,
    // and those whose target was absent then are filled in now.
    void Start() override { ConnectEditor(*scene()); }
    void Update() override {
        if (!Input::GetWorldKeyDown("delete")) return;
        auto* cc = ClickController::instance;
        // The part in the settings panel takes precedence over the one held by the pointer, so one
        // key press deletes at most one of them.
        Part* selected = PartSettings::instance ? PartSettings::instance->focusPart.get() : nullptr;
        if (selected && PartSettings::instance) {
            PartSettings::instance->Delete();
        } else if (Part* held = cc ? cc->holdingPart.get() : nullptr) {
            // The mouse joint lets go before its part is destroyed. The part was copied to a local
            // first, so the release may clear holdingPart without losing it.
            cc->ReleaseMouseJoint();
            held->DoDestroy();
            if (cc->addSave) cc->addSave();
        }
    }
};

RadioButtons* MakeGroup(Scene& scene, Object* parent, const std::string& name) {
    Object* o = scene.CreateObject(name, parent);
    auto* g = o->AddComponent<RadioButtons>();
    g->collapse = false;
    g->setOnStart = false;
    return g;
}

RadioButton* MakeChoice(Scene& scene, Object* parent, RadioButtons* group, const std::string& name,
                        const std::string& text) {
    Object* o = scene.CreateObject(name, parent);
    auto* b = o->AddComponent<RadioButton>();
    b->buttonText = text;
    // Taken before the button is appended, so the first gets 0 and the third gets 2. Callbacks use
    // this number as a position in the table's choices, which is why buttons must be made in table
    // order.
    b->index = static_cast<float>(group->buttons.size());
    b->Setup(group);
    // Copies the group's colour as it is now, so a caller with its own colours must set them on
    // the group before making choices.
    b->buttonImage = group->colorNotSelected;
    group->buttons.emplace_back(b);
    return b;
}

/// A tab of sub-choices under its tool button; choosing one selects the tool with it.
Object* MakeTab(Scene& scene, Object* toolBar, ToolUI* ui, int tool, const ToolRow& row) {
    std::string name = row.tabName;
    Object* tab = scene.CreateObject(name, toolBar);
    // Beside its tool's button: opening it moves no other button of the bar.
    tab->AddComponent<ControlRow>()->besidePrevious = true;
    auto* group = MakeGroup(scene, tab, name + " Choices");
    for (const ToolChoice& c : row.choices)
        MakeChoice(scene, group->object(), group, c.objectName, c.label);
    // Selected before onChange is assigned, so the initial choice cannot switch the tool while the
    // bar is still being built.
    group->Select(0);
    Ref<ToolUI> uiRef = ui;
    group->onChange = [uiRef, tool](float) {
        if (uiRef) uiRef->SetUsing(tool);
    };
    ui->expandTabs.emplace_back(tab);
    // The slot must exist already: BuildToolBar sizes the list before it makes any tab.
    ui->choiceButtons[static_cast<size_t>(tool)] = group;
    tab->SetActive(false);
    return tab;
}

/// One button per tool of the table that has one, in table order, each followed by its tab.
void BuildToolBar(Scene& scene, ToolUI* ui) {
    Object* bar = scene.Find("Tool Bar");
    // Without a bar no buttons are made and choiceButtons keeps its size, but the rest of the
    // editor is still built.
    if (!bar) return;
    ui->barWindow = bar->GetComponent<SlidingWindow>();
    Object* tools = scene.CreateObject("Tools", bar);
    auto* group = MakeGroup(scene, tools, "Tool Buttons");
    group->colorSelected = ui->colorSelected;
    group->colorNotSelected = ui->colorNotSelected;
    Ref<ToolUI> uiRef = ui;
    int count = ToolButtonCount();
    // One slot per tool button, left null for tools without sub-choices, so that a tool's number
    // can index the list directly.
    ui->choiceButtons.assign(static_cast<size_t>(count), nullptr);
    for (int i = 0; i < count; ++i) {
        const ToolRow& row = *ToolButtonRow(i);
        RadioButton* b = MakeChoice(scene, tools, group, row.objectName, row.label);
        if (row.tooltip) b->tooltip = row.tooltip;
        // A tool that is not shown still gets a button, only inactive, so positions in the group
        // and in images stay equal to the tool number.
        b->object()->SetActive(row.shown);
        ui->images.emplace_back(b);
        // Made straight after its button, because besidePrevious places the tab relative to what
        // comes before it. A tool without choices leaves the Ref empty, and its click opens
        // nothing.
        Ref<Object> tab = row.choices.empty() ? nullptr : MakeTab(scene, tools, ui, i, row);
        b->onClickEvent = [uiRef, i, tab](float) {
            if (!uiRef) return;
            // The tool is chosen first and its tab opened after, so the tab ends up open whatever
            // SetUsing does with the tabs in expandTabs.
            uiRef->SetUsing(i);
            // The tools with sub-choices open their tab under the button.
            if (tab) tab->SetActive(true);
        };
    }
    // The world's collide and grab modes: a button each on the bar, captioned with the current
    // choice, that opens the choices beside the bar (as a tool's tab does), so the column stays
    // short enough for a small screen.
    for (const ToolSettingRow& setting : ToolSettingRows()) {
        // The onChange callback keeps this pointer, so the table's rows must outlive the bar.
        const ToolSettingRow* row = &setting;
        std::string name = setting.objectName;
        auto* button = scene.CreateObject(name + " Button", tools)->AddComponent<UIButton>();
        if (setting.tooltip) button->tooltip = setting.tooltip;
        Object* tab = scene.CreateObject(name + " Options", tools);
        tab->AddComponent<ControlRow>()->besidePrevious = true;
        auto* modes = MakeGroup(scene, tab, name);
        modes->colorSelected = ui->colorSelected;
        modes->colorNotSelected = ui->colorNotSelected;
        for (const ToolChoice& c : setting.choices) {
            RadioButton* b = MakeChoice(scene, modes->object(), modes, c.objectName, c.label);
            if (c.tooltip) b->tooltip = c.tooltip;
        }
        Ref<Object> tabRef = tab;
        modes->onChange = [uiRef, row, tabRef](float v) {
            // The value is the index MakeChoice gave the button. It is checked against the row's
            // choices before use, and the options close after a pick.
            auto i = static_cast<size_t>(v);
            if (uiRef && i < row->choices.size()) row->choices[i].choose(*uiRef);
            if (tabRef) tabRef->SetActive(false);
        };
        // A second click on the button closes the options again without changing the mode.
        button->onClick = [tabRef] {
            if (tabRef) tabRef->SetActive(!tabRef->activeSelf());
        };
        modes->Select(setting.current());
        tab->SetActive(false);
        ui->expandTabs.emplace_back(tab);
        // The button gets no text here; the pair gives ToolUI both the button to caption and the
        // group that holds the current choice.
        ui->settingButtons.push_back({button, modes});
    }
    Object* t = scene.CreateObject("Breakable Joints", tools);
    auto* toggle = t->AddComponent<ToggleButton>();
    toggle->text = "Breakable Joints";
    toggle->Enabled = false;
    toggle->clickEvent = [uiRef](bool on) {
        if (uiRef) uiRef->SetJointsBreak(!on);
    };
}

}  // namespace

void BuildEditorScene(Scene& scene) {
    Camera* cam = Camera::Main(scene);
    // A main camera that the scene already has is kept with its size; only a new one gets 8.
    if (!cam) {
        Object* o = scene.CreateObject("Main Camera");
        o->tag = "MainCamera";
        cam = o->AddComponent<Camera>();
        cam->orthographicSize = 8;
    }
    Object* camObj = cam->object();
    auto* blender = camObj->GetComponent<ProjectionBlender>();
    if (!blender) blender = camObj->AddComponent<ProjectionBlender>();

    Object* tuiObj = scene.CreateObject("Tool UI");
    auto* ui = tuiObj->AddComponent<ToolUI>();
    BuildToolBar(scene, ui);

    Object* mjObj = scene.CreateObject("Mouse Joint");
    auto* mj = mjObj->AddComponent<MouseJoint>();

    // The controller sits on the camera's object, which is why ConnectEditor can read the view
    // position from the controller's own transform.
    auto* cc = camObj->AddComponent<ClickController>();
    cc->camera = cam;
    cc->blender = blender;
    cc->mouseJoint = mj;
    cc->toolsUI = ui;
    // The scene opens on a view of a few parts' size rather than the closest zoom.
    cc->zoom = std::clamp(cam->orthographicSize, 1.f, 40.f);
    mj->clickController = cc;
    mj->world = WorldController::instance;

    Ref<ClickController> ccRef = cc;
    if (auto* bar = MessagePanel::instance) {
        cc->AddManyToggle = bar->addManyToggle;
        if (UIButton* cancel = bar->cancelActionButton.get()) {
            // The button's earlier action is kept as a fallback: while the click controller lives,
            // cancel goes to it alone, and afterwards the earlier action runs again.
            auto before = cancel->onClick;
            cancel->onClick = [ccRef, before] {
                if (ccRef)
                    ccRef->CancelAction();
                else if (before)
                    before();
            };
        }
    }
    // A template picked in the library goes to the click controller; the shared pointer is moved
    // on, so no extra reference is left here.
    if (auto* lib = PartsLibrary::instance)
        lib->giveToEditor = [ccRef](std::shared_ptr<PartTemplate> t) {
            if (ccRef) ccRef->AddPart(std::move(t));
        };
    // The world drives the camera and the following of parts through these hooks, without
    // depending on the editor's types.
    if (auto* w = WorldController::instance) {
        w->setCamera = [ccRef](float z, Vector2 p) {
            if (ccRef) ccRef->SetFromData(z, p);
        };
        w->followPart = [ccRef](Part* p) {
            if (ccRef) ccRef->FollowPart(p);
        };
        // Asks for the ToolUI at the time of the call; with none, the answer is false.
        w->jointsBreakOption = [] { return ToolUI::instance && ToolUI::instance->JointsBreak; };
        w->setJointsBreakable = [](bool playing) {
            if (ToolUI::instance) ToolUI::instance->ForceJointsBreakable(!playing);
        };
    }

    Object* links = scene.CreateObject("Editor Links");
    links->AddComponent<EditorLinks>();
    // The first pass links whatever exists by now, so the editor is usable before EditorLinks
    // starts.
    ConnectEditor(scene);
}

// Can be run repeatedly: each controller is checked for before it is linked, and without a click
// controller nothing is done. The order matters for addSave, which is set on the click controller
// first and copied from there to the panels and the joint helper.
void ConnectEditor(Scene& scene) {
    ClickController* cc = ClickController::instance;
    if (!cc) return;
    Ref<ClickController> ccRef = cc;
    // Captured as a plain pointer by the joint callbacks, so the scene must outlive the
    // controllers that hold them.
    Scene* sc = &scene;
    // With no simulation control, cc->addSave stays as it was, and the copies below may be empty;
    // a later pass replaces them.
    if (auto* sim = SimulationControlUI::instance) {
        auto save = [] {
            if (auto* s = SimulationControlUI::instance) s->AddSave();
        };
        cc->addSave = save;
        if (cc->mouseJoint) cc->mouseJoint->addSave = save;
        sim->cameraView = [ccRef]() -> std::pair<float, Vector2> {
            if (!ccRef) return {0.f, Vector2{}};
            Vector3 p = ccRef->transform().position();
            // The view is the zoom with the camera's x and y; its depth is left out.
            return {ccRef->zoom, Vector2{p.x, p.y}};
        };
        sim->followingId = [ccRef] {
            Part* p = ccRef ? ccRef->followingPart.get() : nullptr;
            // Zero stands for following nothing, and also for a part without data.
            return p && p->partData ? p->partData->pid : 0;
        };
    }
    cc->setSettingsPart = [](Part* p) { PartSettings::Open(p); };
    if (auto* ps = PartSettings::instance) {
        if (auto* canvas = CanvasController::instance) canvas->settingsPanel = ps->slidingWindow;
        ps->addSave = cc->addSave;
        ps->addPart = [ccRef](Part* p) {
            if (ccRef) ccRef->AddPart(p);
        };
        ps->followPart = [ccRef](Part* p) {
            if (!ccRef) return;
            // Works as a switch: asking for the part already followed passes null, which ends the
            // following, and another part takes over directly.
            ccRef->FollowPart(ccRef->followingPart.get() == p ? nullptr : p);
        };
        ps->followedPart = [ccRef]() -> Part* {
            return ccRef ? ccRef->followingPart.get() : nullptr;
        };
        // The hook is set only when the settings list exists, so without one showSettings is left
        // unset.
        if (AdvancedSettingsPanel::instance)
            ps->showSettings = [](Part* p) {
                if (auto* list = AdvancedSettingsPanel::instance) list->OpenPanel(p);
            };
    }
    if (auto* list = AdvancedSettingsPanel::instance) {
        list->addSave = cc->addSave;
        // Lets the list withdraw a pending part pick, so that a later tap on a part does not reach
        // it.
        list->clearPartPick = [ccRef] {
            if (ccRef) ccRef->onPartSelected = nullptr;
        };
        cc->advancedSettingsOpen = [] {
            auto* l = AdvancedSettingsPanel::instance;
            return l && l->IsOpen();
        };
    }
    if (auto* jp = EditJointPanel::instance) {
        jp->addSave = cc->addSave;
        jp->backToJointTool = [] {
            // The tool is found by its mode and turned into a button number at each call, so
            // nothing here depends on the table's order.
            const ToolRow* row = ToolRowOf(ToolMode::DrawJoint);
            if (auto* ui = ToolUI::instance; ui && row) ui->SetUsing(ToolButtonOf(*row));
        };
        cc->editJoint = [](Object& o) {
            auto* dj = o.GetComponent<DynamicJoint>();
            auto* panel = EditJointPanel::instance;
            // False tells the caller that the object was not taken as a joint to edit; true
            // follows once SetJoint was called, even if the joint has no data and the panel stays
            // hidden.
            if (!dj || !panel) return false;
            panel->SetJoint(dj);
            return true;
        };
    }
    // The rigid bodies and colliders pass through unchanged, while the point loses its z because
    // joints are made in the plane.
    cc->makeJoint = [sc](NewJointType type, const std::vector<Rigidbody2D*>& bodies,
                         const std::vector<Collider2D*>& colliders, Vector3 P) {
        return JointHelper::CreateJoint(*sc, type, bodies, colliders, {P.x, P.y});
    };
    if (auto* ui = ToolUI::instance)
        ui->setAllJointsBreakable = [sc](bool breakable) {
            JointHelper::SetAllBreakable(*sc, breakable);
        };
    if (auto* jh = JointHelper::instance) {
        // Hooks of the joint helper are filled only while empty, so one set elsewhere, or by the
        // first pass, is kept.
        if (!jh->pointerWorld)
            jh->pointerWorld = [ccRef] {
                Vector3 p = ccRef ? ccRef->GetMousePosition() : Vector3{};
                return Vector2{p.x, p.y};
            };
        if (!jh->inputsSuppressed)
            jh->inputsSuppressed = [ccRef] {
                // Either the flag or a single registered object is enough to hold back the
                // helper's input.
                return ccRef && (ccRef->_suppressInputs || !ccRef->suppressingObjects.empty());
            };
        // Waits for a save function that is really set, so an empty one from the first pass does
        // not count as a link.
        if (!jh->addSave && cc->addSave) jh->addSave = cc->addSave;
        // The panel's lines go to the same feedback row as the tools'.
        if (!jh->feedback)
            jh->feedback = [ccRef](const std::string& line) {
                if (ccRef) ccRef->Feedback(line);
            };
        if (!jh->composedFeedback)
            jh->composedFeedback = [ccRef](const std::string& pattern,
                                           const std::vector<std::string>& args) {
                if (ccRef) ccRef->Feedback(pattern, args);
            };
        if (!cc->tapsTakenElsewhere)
            cc->tapsTakenElsewhere = [] {
                // While the helper is making a joint, taps belong to it, and the click controller
                // can ask here before acting on one.
                return JointHelper::instance && JointHelper::instance->jointing;
            };
    }
}

}  // namespace bw
