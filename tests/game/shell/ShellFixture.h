#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "game/shell/SlidingWindow.h"

namespace bw::test {

/// A scene with an empty in-memory settings store, and helpers to make windows and run frames.
class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        Log::SetQuiet(true);
        Settings::DeleteAll();
    }
    ~ShellTest() override {
        scene.reset();
        Settings::DeleteAll();
    }

    /// A window under no parent, shown or hidden, shown on `showOn`.
    SlidingWindow* Window(const std::string& name, PlayState showOn = PlayState::Any,
                          bool shown = true, bool animate = false) {
        Object* o = scene->CreateObject(name);
        auto* w = o->AddComponent<SlidingWindow>();
        w->showOnPlayState = showOn;
        w->animate = animate;
        w->startPosition = {-100, 0, 0};
        w->endPosition = {20, 0, 0};
        if (!shown) w->SlideOut();
        return w;
    }

    /// Runs frames of `dt` seconds.
    void Frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) scene->Frame(dt);
    }

    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
};

}  // namespace bw::test
