// The whole game headless: a cart built, saved, cleared and loaded again is the same cart, and
// it rolls as it did.
#include <gtest/gtest.h>

#include <cmath>
#include <lua.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/App.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Object.h"
#include "game/GameScene.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/joints/JointHelper.h"
#include "game/joints/JointSystem.h"
#include "game/project/ProjectPaths.h"
#include "game/project/WorldDataJson.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Scenarios.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

// Owns a headless game whose project files go to a temporary folder, and reduces its world to
// plain values (part records, joint ids, positions) that can be compared across a clear and a
// load. The helpers keep list order, so equality also requires parts and joints to come back in
// the same order. `dir` is declared before `game`, so the game is destroyed before the folder.
class SaveLoadRoundTrip : public ::testing::Test {
protected:
    SaveLoadRoundTrip() {
        Log::SetQuiet(true);
        // The stored settings go before the harness is built, so the game starts without values
        // left by an earlier test; `game` is a pointer so that it can be built this late.
        Settings::DeleteAll();
        game = std::make_unique<test::GameHarness>();
        world = WorldController::instance;
        ProjectPaths::instance->persistentPath = dir.path();
        JointSystem::Install(*world);
        game->Frames(2);
    }
    ~SaveLoadRoundTrip() override { Settings::DeleteAll(); }

    // A failed assertion here leaves only this helper: the test is marked failed, but its body
    // runs on to the next statement.
    void Run(const std::string& code) {
        Status s = game->Run(code);
        ASSERT_TRUE(s) << s.error;
    }
    /// Every part as the `parts()` verb lists it.
    nlohmann::json Parts() {
        nlohmann::json out = nlohmann::json::array();
        // Parsing makes the comparison one of values, so the order of keys in the text does not
        // matter.
        for (Part* p : world->Parts())
            out.push_back(nlohmann::json::parse(WorldDataJson::DescribePart(*p)));
        return out;
    }
    /// The part ids each joint holds, joint by joint.
    std::vector<std::vector<int>> Joints() {
        std::vector<std::vector<int>> out;
        for (auto& j : world->jointsDataList) {
            std::vector<int> ids;
            for (auto& pair : j->part_pair_list)
                if (pair) ids.insert(ids.end(), {pair->part_id_a, pair->part_id_b});
            out.push_back(ids);
        }
        return out;
    }
    /// x, y of every part's first body.
    std::vector<Vector2> Poses() {
        std::vector<Vector2> out;
        for (Part* p : world->Parts()) {
            Vector3 at = p->partBodies.at(0)->object()->transform.position();
            out.push_back({at.x, at.y});
        }
        return out;
    }

    test::TempDir dir;
    std::unique_ptr<test::GameHarness> game;
    WorldController* world = nullptr;
};

TEST_F(SaveLoadRoundTrip, CartComesBackAsSavedAndRollsAsBefore) {
    // A metal beam (4 × 0.5) on two wheels, hinged at its ends, above the ground at x = 0.
    Run("ground = ground_height and ground_height(0) or 0");
    // `ground` was set without `local`, so it outlives its chunk and can be read here; the pop
    // leaves the Lua stack as it was.
    lua_getglobal(game->app.lua.L(), "ground");
    float ground = static_cast<float>(lua_tonumber(game->app.lua.L(), -1));
    lua_pop(game->app.lua.L(), 1);
    ASSERT_TRUE(test::AddCart(*game, {0, ground + 3}).ok());
    ASSERT_EQ(world->Parts().size(), 3u);
    ASSERT_EQ(world->jointsDataList.size(), 2u);
    auto partsBefore = Parts();
    auto jointsBefore = Joints();
    size_t hinges = game->scene().FindAll<HingeJoint2D>().size();
    ASSERT_GE(hinges, 2u);

    ASSERT_EQ(test::SaveProject(*game, "Small Cart"), "");
    // The file name has an underscore where the project name has a space; the listing below still
    // gives the name with its space.
    ASSERT_TRUE(Files::Exists(ProjectPaths::instance->GetSavesPath() + "Small_Cart.kvb"));
    // Taken after the save and before play, so the file holds the cart at its start, not where it
    // rolled to.
    auto start = Poses();
    Run("play() frames(120) pause()");
    auto rolledBefore = Poses();
    ASSERT_EQ(rolledBefore.size(), 3u);
    // Without real movement the comparison of the two runs would pass for a cart that never rolls.
    EXPECT_GT((rolledBefore[0] - start[0]).magnitude(), 1.f) << "the cart moves in play";

    Run("clear() frames(2) assert(#parts() == 0)");
    EXPECT_TRUE(world->jointsDataList.empty());
    Run("local rows = projects() assert(#rows == 1, #rows) "
        "assert(rows[1].name == 'Small Cart' and rows[1].openable and rows[1].shareable) "
        "assert(load_project('Small Cart')) frames(30)");
    EXPECT_EQ(Parts(), partsBefore);
    EXPECT_EQ(Joints(), jointsBefore);
    // A hinge left over from the cleared cart, or built twice by the load, would raise this count.
    EXPECT_EQ(game->scene().FindAll<HingeJoint2D>().size(), hinges);

    Run("play() frames(120) pause()");
    auto rolledAfter = Poses();
    // Stops the test on a mismatch, since the loop indexes both lists by the same number.
    ASSERT_EQ(rolledAfter.size(), rolledBefore.size());
    for (size_t i = 0; i < rolledAfter.size(); ++i) {
        EXPECT_NEAR(rolledAfter[i].x, rolledBefore[i].x, 0.05f) << i;
        EXPECT_NEAR(rolledAfter[i].y, rolledBefore[i].y, 0.05f) << i;
    }
}

// The steps share one game and build on each other: the file saved as 'Twice' is what the later
// save, overwrite, delete and load meet. Each alert is answered before the next step.
TEST_F(SaveLoadRoundTrip, VerbsReportRefusalsAndDeleteAsks) {
    Run("add_part(0, 0, 20) frames(1)");
    Run("local ok, why = save('') assert(not ok and why == 'File name is required', why)");
    Run("assert(save('Twice')) frames(3) alert_ack()");
    Run("local ok, why = save('Twice') "
        "assert(not ok and why == 'File exists already.  Change name or overwrite.', why) "
        "assert(alert().key == 'File exists, overwrite?') alert_cancel()");
    Run("assert(overwrite('Twice')) frames(3) alert_ack()");
    Run("assert(delete('Nothing Here') == false)");
    // A true result means only that the question was raised: after the cancel the project is still
    // listed, and it takes the confirm in the next step to remove it.
    Run("assert(delete('Twice')) assert(alert().key == \"Delete 'Twice'? \\nThis cannot be "
        "undone.\") "
        "alert_cancel() assert(#projects() == 1)");
    Run("assert(delete('Twice')) alert_confirm() frames(3) assert(#projects() == 0)");
    Run("local ok, why = load_project('Twice') assert(not ok and why ~= '')");
}

}  // namespace
}  // namespace bw
