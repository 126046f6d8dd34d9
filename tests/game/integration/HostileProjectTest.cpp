// Valid but extreme projects: whatever a file holds, loading and playing it never aborts the
// game, never leaves non-finite poses, and never makes two parts with one identifier.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <set>

#include "engine/app/App.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Object.h"
#include "game/GameScene.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/history/SimulationControlUI.h"
#include "game/project/ProjectPaths.h"
#include "game/shell/AlertConfirm.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

// Builds project data in memory, spoils single values in it, loads it through the world controller
// and plays a few frames to see what survives. The fixture starts a whole game and hands out
// records with plain values, which each test then damages, lists twice or piles up. Checks read
// the result from the live parts, the load report, the captured log and the alert. The game's
// parts are reached through singletons, so the harness must exist before a test touches them.
// Stored settings outlive a game and are therefore wiped around every test.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class HostileProject : public ::testing::Test {
protected:
    // The stored settings go before the harness is built, so the game starts on its defaults. The
    // controller and the paths are singletons read only once the harness exists, and the project
    // folder is moved to the temporary one before the first frames run.
    HostileProject() {
        Log::SetQuiet(true);
        Settings::DeleteAll();
        game = std::make_unique<test::GameHarness>();
        world = WorldController::instance;
        ProjectPaths::instance->persistentPath = dir.path();
        app().RunFrames(2);
    }
    // Also removes the tiny step budget the heavy-machine test stores, which would otherwise pause
    // the simulation in later tests of the same process.
    ~HostileProject() override { Settings::DeleteAll(); }

    static std::shared_ptr<PartData> Record(int prefab, int pid, float x = 0, float y = 2) {
        auto r = std::make_shared<PartData>();
        r->PartPrefab = prefab;
        r->pid = pid;
        r->PartName = "Loaded";
        // Every per-body list gets exactly one entry, because the spoiling functions write
        // straight to index 0 without a size check.
        r->lastPositions.push_back(std::make_shared<SerializableVector3>(x, y, 0.f));
        r->lastRotations.push_back(0);
        r->savedVelocities.push_back(std::make_shared<SerializableVector2>(0.f, 0.f));
        r->savedAngularVelocities.push_back(0);
        return r;
    }
    // Overwrites the setting if the record has it and appends it otherwise. The type counts only
    // for a new setting; an existing one keeps its own.
    static void Set(PartData& r, const char* name, PartSettingType type, float v) {
        auto s = r.GetSetting(name);
        if (!s) {
            s = std::make_shared<PartSetting>();
            s->SettingName = name;
            s->PartSettingType = type;
            r.partSettings.push_back(s);
        }
        s->Value = v;
    }
    /// Loads, waits for the frozen parts, plays 10 frames and pauses.
    WorldController::LoadReport LoadAndPlay(std::shared_ptr<WorldData> d) {
        auto report = world->LoadSave(d);
        app().RunFrames(2);
        SimulationControlUI::instance->Play(true);
        app().RunFrames(10);
        SimulationControlUI::instance->Pause(true);
        app().RunFrames(1);
        return report;
    }
    void ExpectFinitePoses() {
        for (Part* p : world->Parts())
            for (auto& b : p->partBodies) {
                // Body slots can be empty, and those are passed over.
                if (!b) continue;
                EXPECT_TRUE(b->position().isFinite()) << p->object()->name;
                EXPECT_TRUE(std::isfinite(b->rotation())) << p->object()->name;
            }
    }

    // Declared before the game, so it is destroyed after it: the folder is still there while the
    // game shuts down.
    test::TempDir dir;
    std::unique_ptr<test::GameHarness> game;
    App& app() { return game->app; }
    WorldController* world = nullptr;
};

TEST_F(HostileProject, ExtremeValuesAreClampedOrTheRecordSkippedAndPlayGoesOn) {
    using T = PartSettingType;
    struct Case {
        const char* name;
        int prefab;
        std::function<void(PartData&)> spoil;
        bool skipped;
        const char* setting;  // checked after the load when not null
        float expected;
    };
    // Finite values are clamped to the nearer limit: a scale of 1e20 becomes 1000 and -5 becomes
    // 0.01. Non-finite ones fall to the lower limit, so an infinite width gives 0.01, not 1000. A
    // position that is NaN or far outside costs the whole record, since no sensible place can be
    // derived from it.
    const Case cases[] = {
        {"huge scale", 14, [](PartData& r) { Set(r, "Set Scale", T::Scaler, 1e20f); }, false,
         "Set Scale", 1000},
        {"scale of 1e30", 14, [](PartData& r) { Set(r, "Set Scale", T::Scaler, 1e30f); }, false,
         "Set Scale", 1000},
        {"negative scale", 14, [](PartData& r) { Set(r, "Set Scale", T::Scaler, -5); }, false,
         "Set Scale", 0.01f},
        {"zero scale", 14, [](PartData& r) { Set(r, "Set Scale", T::Scaler, 0); }, false,
         "Set Scale", 0.01f},
        {"scale NaN", 14, [](PartData& r) { Set(r, "Set Scale", T::Scaler, kNaN); }, false,
         "Set Scale", 0.01f},
        {"huge length", 9, [](PartData& r) { Set(r, "Length", T::Scaler, 1e30f); }, false, "Length",
         1000},
        {"infinite width", 9, [](PartData& r) { Set(r, "Width", T::Scaler, kInf); }, false, "Width",
         0.01f},
        {"position NaN", 1, [](PartData& r) { r.lastPositions[0]->x = kNaN; }, true, nullptr, 0},
        {"position off the world", 19, [](PartData& r) { r.lastPositions[0]->y = 1e30f; }, true,
         nullptr, 0},
        {"infinite velocity", 19,
         [](PartData& r) {
             // Unlike a bad position, a bad velocity must not cost the part: the record is still
             // restored and its poses have to stay finite.
             r.savedVelocities[0]->x = kInf;
             r.savedAngularVelocities[0] = kNaN;
         },
         false, nullptr, 0},
        {"density NaN and a wild layer", 1,
         [](PartData& r) {
             // Three faults in one record that must still load. The checks after the load want a
             // finite density above zero and a layer from -2 to 2, so neither NaN nor 99 may come
             // through.
             r.density = kNaN;
             r.Z_layer = 99;
             r.lastRotations[0] = kInf;
         },
         false, nullptr, 0},
        {"huge float setting", 19, [](PartData& r) { Set(r, "Control Switch", T::Switch, 1e38f); },
         false, "Control Switch", 1e7f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = std::make_shared<WorldData>();
        d->partsData.push_back(Record(c.prefab, 111111111));
        c.spoil(*d->partsData[0]);
        // Shows that a skipped record does not take the rest of the project with it.
        d->partsData.push_back(Record(1, 111111112, 5, 2));  // a healthy neighbour
        // Lives for one round of the loop and starts before the load, so a message from an earlier
        // case cannot satisfy this one.
        test::LogCapture log;
        auto report = LoadAndPlay(d);
        EXPECT_EQ(report.partsSkipped, c.skipped ? 1 : 0);
        EXPECT_EQ(world->lastLoad.partsSkipped, report.partsSkipped);
        Part* p = world->GetPartById(111111111);
        EXPECT_EQ(p == nullptr, c.skipped);
        EXPECT_NE(world->GetPartById(111111112), nullptr);
        if (c.skipped) {
            EXPECT_TRUE(log.Contains("Part 111111111 not restored: "))
                << log.lines.size() << " lines";
        }
        if (p && c.setting) {
            auto s = p->partData->GetSetting(c.setting);
            ASSERT_NE(s, nullptr);
            EXPECT_FLOAT_EQ(s->Value, c.expected);
        }
        // Holds for each restored part, not only for the case that spoils density and layer.
        if (p) {
            EXPECT_TRUE(std::isfinite(p->partData->density) && p->partData->density > 0);
            EXPECT_LE(std::abs(p->partData->Z_layer), 2);
        }
        ExpectFinitePoses();
    }
}

TEST_F(HostileProject, ScriptWritesAreCheckedLikeFileValues) {
    // A script gets the same limits but a louder answer: 1e20 is clamped to 1000 and the call
    // succeeds, while NaN (0/0 in Lua) raises an error instead of becoming 0.01 as it does from a
    // file. The last line compares a value with itself, which fails only for NaN.
    Status s = app().lua.RunString(R"(
        local crate = add_part(14, 0, 2)
        assert(set_setting(crate, "Set Scale", 1e20))
        assert(part(crate).settings["Set Scale"] == 1000)
        local ok, err = pcall(set_setting, crate, "Set Scale", 0/0)
        assert(not ok and err:find("finite"), err)
        ok, err = pcall(add_part, 1, 1e30, 0)
        assert(not ok and err:find("within"), err)
        play() frames(10) pause()
        assert(part(crate).bodies[1].y == part(crate).bodies[1].y)
    )");
    EXPECT_TRUE(s) << s.error;
    // Catches infinities too, which the script's self-comparison lets through.
    ExpectFinitePoses();
}

TEST_F(HostileProject, ARecordListedTwiceMakesOnePartAndATakenIdentifierIsRenewed) {
    auto d = std::make_shared<WorldData>();
    auto once = Record(1, 111111111);
    // Two different clashes: the same record object listed twice, which must give one part, and
    // two separate records sharing 122222222, which must both be kept. Four entries therefore make
    // three parts.
    d->partsData = {once, once, Record(19, 122222222, 3, 2), Record(1, 122222222, 6, 2)};
    test::LogCapture log;
    world->LoadSave(d);
    app().RunFrames(2);
    // A multiset keeps repeats, so a shared identifier shows up as a count of 2; the plain set
    // below would hide it.
    std::multiset<int> pids;
    for (Part* p : world->Parts()) pids.insert(p->partData->pid);
    ASSERT_EQ(pids.size(), 3u);
    EXPECT_EQ(pids.count(111111111), 1u);
    EXPECT_EQ(pids.count(122222222), 1u);
    EXPECT_EQ(std::set<int>(pids.begin(), pids.end()).size(), 3u) << "identifiers shared";
    EXPECT_TRUE(log.Contains("Part 111111111 is listed twice; restored once"))
        << log.lines.size() << " lines";
    // The new identifier is not fixed, so only its leading 1 is matched.
    EXPECT_TRUE(log.Contains("Part 122222222 is used by two records; the second becomes 1"))
        << log.lines.size() << " lines";
}

TEST_F(HostileProject, TheCameraStandsStillAfterALoad) {
    // The named delimiter is needed because the format string inside contains a bracket followed
    // by a quote, which would end a plain raw string. Both camera coordinates are exact in binary,
    // so the script can compare them with == on each of the 60 frames.
    Status s = app().lua.RunString(R"lua(
        add_part(1, 0, 2) frames(2)
        load_data({zoom = 6, cameraLocation = {-3.25, 7},
                   partsData = {{PartPrefab = 1, pid = 111111111, lastPositions = {{0, 2, 0}}}}})
        for i = 1, 60 do
            frames(1)
            local c = camera()
            assert(c.x == -3.25 and c.y == 7, ("frame %d: (%.4f, %.4f)"):format(i, c.x, c.y))
        end
    )lua");
    EXPECT_TRUE(s) << s.error;
}

// Thousands of parts on one point make every pair touch: the physics keeps a bounded number of
// contacts, and the step-time guard pauses the world and tells the player instead of freezing.
TEST_F(HostileProject, AMachineTooHeavyToSimulatePausesItselfAndSaysSo) {
    struct Case {
        const char* name;
        int parts;
        float budgetMs;
        const char* logged;
    };
    // The first case overloads the contacts: 1500 parts on one point form 1500 * 1499 / 2 =
    // 1,124,250 pairs. The second needs no heavy machine, since three parts already take longer
    // than a millionth of a millisecond.
    const Case cases[] = {
        {"parts piled on one point", 1500, 250, "(contact limit reached)"},
        {"steps over the budget", 3, 1e-6f, "Paused: physics step took"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::SetFloat(SimulationControlUI::kStepBudgetKey, c.budgetMs);
        auto d = std::make_shared<WorldData>();
        for (int i = 0; i < c.parts; ++i) d->partsData.push_back(Record(1, 110000000 + i, 0, 2));
        world->LoadSave(d);
        app().RunFrames(2);
        // The alert outlives the round, so the text from the first case would otherwise pass the
        // check in the second.
        AlertConfirm::instance->message.clear();
        test::LogCapture log;
        SimulationControlUI::instance->Play(true);
        int frames = 0;
        // Ends at the pause or after 10 frames, so a guard that does not act fails the test
        // instead of hanging it. The count is then held against the number of heavy frames
        // allowed.
        while (world->playState == PlayState::Play && frames < 10) {
            app().RunFrames(1);
            ++frames;
        }
        EXPECT_EQ(world->playState, PlayState::Pause) << "still playing after 10 frames";
        EXPECT_LE(frames, SimulationControlUI::instance->heavyFramesToPause);
        EXPECT_LE(Physics2D::Of(*app().scene).contactCount(),
                  Physics2D::Of(*app().scene).maxContacts);
        EXPECT_EQ(AlertConfirm::instance->message, SimulationControlUI::kTooHeavyMessage);
        EXPECT_TRUE(log.Contains(c.logged)) << log.lines.size() << " lines";
        // Paused, the interface goes on answering and the machine can be played again.
        app().RunFrames(3);
        EXPECT_EQ(world->playState, PlayState::Pause);
        ExpectFinitePoses();
    }
}

}  // namespace
}  // namespace bw
