/*
 * Builds a small running game on disk and in memory so tests can save and load projects as a
 * player would. The constructor puts the shell frame, the world, the path and picture components
 * and the panels into one scene, then runs a frame. Tests type into the save panel, advance frames
 * with Step, and read the outcome from the files, the alert or the load panel's rows. The raw
 * pointers kept here refer to objects built in the scene and are never deleted here.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/render/Png.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/PartKindRegistry.h"
#include "game/core/PrefabController.h"
#include "game/core/WorldController.h"
#include "game/history/SimulationControlUI.h"
#include "game/library/PartsLibrary.h"
#include "game/parts/simple/SimpleParts.h"
#include "game/project/LoadFileRowUI.h"
#include "game/project/LoadHelper.h"
#include "game/project/ProjectFile.h"
#include "game/project/ProjectPaths.h"
#include "game/project/ProjectPictures.h"
#include "game/project/SaveHelper.h"
#include "game/project/SaveHelperScene.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/ShellFrame.h"
#include "game/shell/SlidingWindow.h"
#include "tests/support/Scenarios.h"
#include "tests/support/TempDir.h"

namespace bw::test {

/// The shell's frame, the world with its simulation controls and the save and load panels, with
/// the persistent data folder in a fresh temporary folder. The "screen" is a picture of the given
/// size, so saved projects get pictures as in the window.
class SavePanelsTest : public ::testing::Test {
protected:
    SavePanelsTest() {
        Log::SetQuiet(true);
        // Settings are reached through static calls and so outlast one fixture; clearing them here
        // and in the destructor keeps one test's values out of the next.
        Settings::DeleteAll();
        BuildShellFrame(scene);
        auto w = AddWorld(scene);
        Object* o = w.object;
        world = w.world;
        paths = o->AddComponent<ProjectPaths>();
        // Must be set before CheckDirectories, so that the folders are checked under the temporary
        // path.
        paths->persistentPath = dir.path();
        paths->CheckDirectories();
        // Captures this, so each picture uses whatever screen holds at that moment: a test can
        // assign another image between saves, or an empty one to make the capture fail.
        o->AddComponent<ProjectPictures>()->takeScreenshot =
            [this](const std::string& path) -> Status {
            if (screen.empty()) return Status::Fail("no screen");
            return Png::Save(path, screen);
        };
        BuildSimulationControls(scene);
        SavePanels p = BuildSavePanels(scene);
        save = p.save.get();
        load = p.load.get();
        Step();
    }
    ~SavePanelsTest() override { Settings::DeleteAll(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Frame(0.02f);
    }
    Part* Add(int index, float x = 0, float y = 0) {
        Part* p = world->CreatePart(index, {x, y, 0});
        Step();
        return p;
    }
    /// Types the name and presses save; the picture is taken within the next two frames.
    void SaveAs(const std::string& name) {
        save->nameInput = name;
        save->SaveCheck();
        Step(3);
    }
    void Clear() {
        world->ClearConfirmed();
        Step(2);
    }

    std::string Saves() const { return paths->GetSavesPath(); }
    std::string Pictures() const { return Saves() + "screen_shots/"; }
    static std::vector<uint8_t> Bytes(const std::string& path) {
        // A file that cannot be read gives an empty vector, so two missing files compare as equal;
        // check Exists where that matters.
        return Files::ReadAll(path).value_or(std::vector<uint8_t>{});
    }
    static size_t PartsIn(const std::string& path) {
        auto data = ProjectFile::Decode(Bytes(path));
        // Data that does not decode gives the largest size_t, which cannot be mistaken for a
        // project with 0 parts.
        return data ? (*data)->partsData.size() : static_cast<size_t>(-1);
    }
    /// The alert showing now, or null.
    static AlertConfirm* Alert() {
        auto* a = AlertConfirm::instance;
        return a && a->showing() ? a : nullptr;
    }
    std::vector<std::string> RowNames() const {
        std::vector<std::string> out;
        for (auto* r : load->liveRows()) out.push_back(r->fileName);
        return out;
    }
    static void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
        // ASSERT_TRUE returns from this helper only, so the calling test runs on after a failed
        // write.
        ASSERT_TRUE(Files::WriteAtomic(path, bytes.data(), bytes.size()));
    }
    /// A project file of `parts` wooden beams, with the given share number.
    static std::vector<uint8_t> ProjectBytes(int parts, int32_t globalId = 0) {
        WorldData w;
        w.cameraLocation = std::make_shared<SerializableVector2>();
        w.logicData = std::make_shared<LogicData>();
        for (int i = 0; i < parts; ++i) {
            auto p = std::make_shared<PartData>();
            p->PartPrefab = 1;
            // Gives every part its own id: 3 parts get 100000000, 100000001 and 100000002.
            p->pid = 100000000 + i;
            w.partsData.push_back(p);
        }
        w.GlobalProjectID = globalId;
        return *ProjectFile::Encode(w);
    }

    // Declared before the scene, so it is destroyed after it and the folder outlives the
    // components that use it.
    TempDir dir;
    Scene scene;
    WorldController* world = nullptr;
    ProjectPaths* paths = nullptr;
    SaveHelper* save = nullptr;
    LoadHelper* load = nullptr;
    Image screen{1024, 768, Color{0.2f, 0.5f, 0.8f, 1}};
};

}  // namespace bw::test
