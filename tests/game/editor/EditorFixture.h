#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ProjectionBlender.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/PartKindRegistry.h"
#include "game/core/PrefabController.h"
#include "game/core/WorldController.h"
#include "game/editor/ClickController.h"
#include "game/editor/MouseJoint.h"
#include "game/editor/ToolUI.h"
#include "game/library/PartsLibrary.h"
#include "game/parts/simple/SimpleParts.h"
#include "tests/support/Scenarios.h"

namespace bw::test {

/// A world with the editor on its camera and the tool bar, without a screen. Hooks into other
/// subsystems record their calls.
class EditorFixture : public ::testing::Test {
protected:
    EditorFixture() {
        Input::Reset();
        auto w = AddWorld(scene);
        prefabs = w.prefabs;
        world = w.world;
        library = w.library;
        Object* camObj = scene.CreateObject("Main Camera");
        camObj->tag = "MainCamera";
        camObj->transform.SetPosition({0, 0, -24});
        cam = camObj->AddComponent<Camera>();
        cam->orthographicSize = 8;
        camObj->AddComponent<ProjectionBlender>();
        ui = scene.CreateObject("Tool UI")->AddComponent<ToolUI>();
        mj = scene.CreateObject("Mouse Joint")->AddComponent<MouseJoint>();
        cc = camObj->AddComponent<ClickController>();
        cc->mouseJoint = mj;
        cc->toolsUI = ui;
        cc->zoom = 8;
        // No drift from the starting key-pan speed, so screen and world points stay put.
        cc->horizontalKeyMoveSpeed = cc->verticalKeyMoveSpeed = 0;
        mj->clickController = cc;
        mj->world = world;
        cc->addSave = [this] { ++saves; };
        mj->addSave = [this] { ++saves; };
        cc->setSettingsPart = [this](Part* p) { settingsOpened.push_back(p); };
        Frame();
    }
    ~EditorFixture() override { Input::Reset(); }

    /// One frame of `dt` seconds with the input queued so far.
    void Frame(float dt = 1.f / 60) {
        Input::BeginFrame();
        scene.Frame(dt);
    }
    void Frames(int n, float dt = 1.f / 60) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    /// The screen point of a world point.
    Vector2 Screen(float x, float y) const {
        Vector3 s = cam->WorldToScreenPoint({x, y, 0});
        return {s.x, s.y};
    }
    void Press(float x, float y) { Input::InjectPointerDown(Screen(x, y)); }
    void Move(float x, float y) { Input::InjectPointerMove(Screen(x, y)); }
    void Lift(float x, float y) { Input::InjectPointerUp(Screen(x, y)); }
    /// A quick tap: pressed one frame, released the next.
    void Tap(float x, float y) {
        Press(x, y);
        Lift(x, y);
        Frames(2);
    }
    /// A part of library number `index` at (x, y), initialised.
    Part* Add(int index, float x = 0, float y = 0) {
        Part* p = world->CreatePart(index, {x, y, 0});
        Frame();
        return p;
    }
    static Rigidbody2D* Body(Part* p) { return p->partBodies.at(0).get(); }

    Scene scene;
    PrefabController* prefabs = nullptr;
    WorldController* world = nullptr;
    PartsLibrary* library = nullptr;
    Camera* cam = nullptr;
    ToolUI* ui = nullptr;
    MouseJoint* mj = nullptr;
    ClickController* cc = nullptr;
    int saves = 0;
    std::vector<Part*> settingsOpened;
};

}  // namespace bw::test
