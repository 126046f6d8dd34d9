/*
 * Sets up a small world for the logic tests and records what its controls report. Control requests
 * that come from a part pass through the prefab controller's hook to the canvas, while tests add
 * controls on the canvas directly. The canvas answers through two callbacks, which fill
 * suppressCalls and count edits. Input is injected first and takes effect with the next Frame,
 * which advances the input before the scene. Mounted switches are made but not bound to settings,
 * so a test that needs the link calls BindMountedSwitches itself.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/PrefabController.h"
#include "game/core/WorldController.h"
#include "game/library/PartsLibrary.h"
#include "game/logic/CustomControl.h"
#include "game/logic/CustomControlCanvas.h"
#include "game/logic/Switch.h"
#include "game/records/PartSetting.h"

namespace bw::test {

/// A paused world on a 1000 × 500 screen with the controls area, and hand-made parts carrying
/// mounted switches; input is injected as the window would give it.
class LogicFixture : public ::testing::Test {
protected:
    LogicFixture() {
        // Input is static and outlives a test, so it is reset here and again in the destructor.
        Input::Reset();
        Input::SetScreenSize({1000, 500});
        Object* w = scene.CreateObject("World");
        prefabs = w->AddComponent<PrefabController>();
        world = w->AddComponent<WorldController>();
        w->AddComponent<PartsLibrary>();
        canvas = scene.CreateObject("Custom Controls")->AddComponent<CustomControlCanvas>();
        canvas->suppressInputs = [this](const void* who, bool set) {
            suppressCalls.push_back({who, set});
        };
        canvas->edited = [this] { ++edits; };
        // Without this hook a part that takes its record back could not have its controls made
        // again.
        prefabs->createControl = [this](Part& p, std::shared_ptr<PartSetting> s,
                                        PartControlKind k) -> PartControl* {
            return canvas->Create(p, std::move(s), k);
        };
        Frame();
    }
    ~LogicFixture() override { Input::Reset(); }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Input::BeginFrame();
            scene.Frame(1.f / 60);
        }
    }
    // For a switch setting, index is the place of the mounted switch in the part's partSwitches.
    static std::shared_ptr<PartSetting> Setting(const std::string& name, PartSettingType type,
                                                float value = 0, int index = 0) {
        auto s = std::make_shared<PartSetting>();
        s->SettingName = name;
        s->PartSettingType = type;
        s->Value = value;
        s->IndexValue = index;
        return s;
    }
    /// A part with `switches` mounted switches (lever and lamp each) and the given settings.
    Part* MakePart(int switches, std::vector<std::shared_ptr<PartSetting>> settings) {
        Object* o = scene.CreateObject("Test Part");
        auto* p = o->AddComponent<Part>();
        for (int i = 0; i < switches; ++i) {
            Object* so = scene.CreateObject("Switch", o);
            so->tag = "Switch";
            auto* sw = so->AddComponent<Switch>();
            Object* knob = scene.CreateObject("Knob", so);
            sw->knobTx = knob;
            sw->indicatorRenderer = so->AddComponent<MeshRenderer>();
            sw->materialOn = on;
            sw->materialOff = off;
            // Called only when knob, lamp and both materials are in place, because showing a state
            // uses them.
            sw->SetSwitch(false);
            p->partSwitches.push_back(sw);
        }
        // The settings go in before the frame, so the part already has them when it is first
        // updated.
        p->partData->partSettings = std::move(settings);
        Frame();
        return p;
    }
    static Switch* Sw(Part* p, size_t i = 0) { return p->partSwitches.at(i).get(); }
    /// The lever's tip in its switch's frame: (0, cos a, sin a) for a tilt of a about x.
    static Vector3 LeverTip(const Switch& s) {
        return s.knobTx->transform.localRotation() * Vector3::up();
    }
    /// Lever tilted to 135 degrees (on) rather than 45 (off).
    static bool LeverOn(const Switch& s) { return LeverTip(s).y < -0.7f; }
    // The cosine of 45 degrees is 0.707, so the 0.7 limit leaves about half a degree of play. A
    // lever in between is neither on nor off, so this is not the opposite of LeverOn.
    static bool LeverOff(const Switch& s) { return LeverTip(s).y > 0.7f; }
    // Compares the material object and not its colour, so it holds only for switches given the
    // fixture's own materials.
    bool LampOn(const Switch& s) const { return s.indicatorRenderer->sharedMaterial == on; }

    Scene scene;
    PrefabController* prefabs = nullptr;
    WorldController* world = nullptr;
    CustomControlCanvas* canvas = nullptr;
    std::shared_ptr<Material> on = std::make_shared<Material>(Color{1, 0.8f, 0.2f, 1}, "Lamp On");
    std::shared_ptr<Material> off =
        std::make_shared<Material>(Color{0.2f, 0.2f, 0.2f, 1}, "Lamp Off");
    // The owner and the state of each suppression call, in the order they came.
    std::vector<std::pair<const void*, bool>> suppressCalls;
    int edits = 0;
};

}  // namespace bw::test
