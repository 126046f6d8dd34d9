// A project naming parts this build cannot make loads what it can and tells the player how many
// parts were left out, once for the load: saving again without knowing would lose them for good.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/core/WorldController.h"
#include "game/history/SimulationControlUI.h"
#include "game/project/ProjectFile.h"
#include "game/project/ProjectPaths.h"
#include "game/shell/AlertConfirm.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

std::shared_ptr<PartData> Record(int number, int pid, float x) {
    auto p = std::make_shared<PartData>();
    p->PartPrefab = number;
    p->pid = pid;
    p->lastPositions.push_back(std::make_shared<SerializableVector3>(x, 30.f, 0.f));
    return p;
}

TEST(ProjectLoadAlert, PartsThisBuildCannotMakeAreCountedOncePerLoad) {
    Log::SetQuiet(true);
    test::TempDir dir;
    test::GameHarness game;
    ProjectPaths::instance->persistentPath = dir.path();
    ProjectPaths::instance->CheckDirectories();
    WorldData w;
    w.partsData = {Record(1, 111111111, 0), Record(9000, 122222222, 3), Record(1, 133333333, 6),
                   Record(9001, 144444444, 9)};
    auto bytes = ProjectFile::Encode(w);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(Files::WriteAtomic(ProjectPaths::instance->GetFilePath("Odd Cart"), bytes->data(),
                                   bytes->size()));

    Status s = game.Run("assert(load_project('Odd Cart'))");
    ASSERT_TRUE(s) << s.error;
    game.Frames(40);  // past the quarter second of the restore
    EXPECT_EQ(WorldController::instance->Parts().size(), 2u);
    auto* alert = AlertConfirm::instance;
    ASSERT_TRUE(alert);
    ASSERT_TRUE(alert->showing()) << "the loss went unmentioned";
    EXPECT_EQ(alert->message, std::string(SimulationControlUI::kPartsLeftOutMessage) + " 2");
    alert->Acknowledge();
    game.Frames(20);
    EXPECT_FALSE(alert->showing());

    // Undo and redo restore what the load made: no second alert.
    auto* sim = SimulationControlUI::instance;
    sim->AddSave();
    sim->AddSave();
    sim->Undo();
    sim->Redo();
    game.Frames(20);
    EXPECT_FALSE(alert->showing());
}

}  // namespace
}  // namespace bw
