// The simulation controls driven through the automation console against the whole game scene.
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "game/GameScene.h"
#include "tests/support/GameHarness.h"

namespace bw {
namespace {

// Each test sends Lua chunks to the running game, and most of the checking is done by asserts
// inside those chunks. A failed assert ends its chunk and comes back as a Status whose error text
// becomes the test failure. The usual path is to take a snapshot with parts(), drive play, rewind,
// undo or redo, step frames, then compare a new snapshot with the old one. Chunks of one test
// share Lua globals, so the comparison helper has to run before a chunk that calls it.
class SimulationScript : public ::testing::Test {
protected:
    // The failure is recorded without stopping the test, so a later chunk still runs after a
    // broken one and may fail only as a consequence.
    void Run(const std::string& code) {
        Status s = game.Run(code);
        EXPECT_TRUE(s) << s.error;
    }
    test::GameHarness game{{.ownDataFolder = true, .language = "en"}};
    // Bound to a member of game, so game has to be declared first: members are initialized in
    // declaration order.
    App& app = game.app;
};

// Lua helpers: every body of every part compared with a tolerance.
const char* kCompare = R"lua(
    function same_bodies(a, b, tol, what)
        assert(#a == #b, what .. ": " .. #a .. " parts, expected " .. #b)
        for i, p in ipairs(a) do
            local q = b[i]
            assert(p.pid == q.pid, what .. ": part " .. i .. " is " .. p.pid .. ", expected " .. q.pid)
            assert(#p.bodies == #q.bodies, what .. ": body count of " .. p.pid)
            for j, s in ipairs(p.bodies) do
                local t = q.bodies[j]
                local da = math.abs(s.rotation - t.rotation) % 360
                da = math.min(da, 360 - da)
                assert(math.abs(s.x - t.x) < tol and math.abs(s.y - t.y) < tol and da < tol * 10,
                       string.format("%s: part %d body %d at (%.4f, %.4f, %.3f), expected (%.4f, %.4f, %.3f)",
                                     what, p.pid, j, s.x, s.y, s.rotation, t.x, t.y, t.rotation))
            end
        end
    end
)lua";

TEST_F(SimulationScript, RewindAfterTwoSecondsPutsEveryBodyBackWherePlayStarted) {
    // Defines same_bodies as a global for the next chunk. Its angle limit is ten times the
    // position limit, so 1e-3 here allows 0.01 in rotation. Angles are compared the short way
    // round: 359.9 against 0.1 gives 359.8, then min(359.8, 0.2) = 0.2.
    Run(kCompare);
    // The check in the middle keeps the test from passing on a world that never moved: a part
    // counts once its first body is more than 0.5 from its start (squared, 0.25), and three of the
    // four must count. The second, shorter play is compared with the same first snapshot, so drift
    // added by a rewind would show.
    Run(R"lua(
        add_part(5, 0, 6)        -- a long wooden beam
        add_part(19, -2, 8)      -- a wheel above it
        add_part(1, 2, 9)        -- a beam
        add_part(9, 4, 12)       -- a block
        frames(2)
        local start = parts()
        play() frames(120)       -- 2 s of play
        local moved = parts()
        local went = 0
        for i, p in ipairs(moved) do
            local dx, dy = p.bodies[1].x - start[i].bodies[1].x, p.bodies[1].y - start[i].bodies[1].y
            if dx * dx + dy * dy > 0.25 then went = went + 1 end
            assert(p.playState == "Play")
        end
        assert(went >= 3, "only " .. went .. " parts moved")
        rewind() frames(1)
        local back = parts()
        same_bodies(back, start, 1e-3, "after rewind")
        for _, p in ipairs(back) do assert(p.playState == "Pause", p.pid .. " still plays") end
        -- Playing again from there and rewinding comes back to the same place.
        play() frames(30) rewind() frames(1)
        same_bodies(parts(), start, 1e-3, "second rewind")
    )lua");
}

TEST_F(SimulationScript, UndoAndRedoAcrossFiveEditsReproduceEveryWorld) {
    Run(kCompare);
    // worlds[i] is the world after step i. From position 5, four undos lead to positions 4 to 1,
    // each matching its own snapshot. The fifth reaches position 0 but leaves the parts of
    // worlds[1] standing, so the first redo shows worlds[1] again and five redos are needed to
    // reach worlds[5]. Parts are matched by pid as well as place, so an undo that rebuilt them
    // under new ids would fail.
    Run(R"lua(
        local h = history()
        assert(h.steps == 0 and h.position == 0 and not h.undo and not h.redo)
        local worlds = {}
        local spots = {{0, 0}, {3, 1}, {-3, 2}, {6, 0}, {-6, 3}}
        for i, at in ipairs(spots) do
            add_part(i == 3 and 19 or 1, at[1], at[2])   -- placing records a step
            frames(1)
            worlds[i] = parts()
            assert(history().steps == i and history().position == i)
        end
        assert(history().undo and not history().redo)
        for i = 4, 1, -1 do
            undo() frames(1)
            assert(history().position == i)
            same_bodies(parts(), worlds[i], 1e-4, "undo to step " .. i)
        end
        undo() frames(1)                                   -- before the first step: nothing to load
        h = history()
        assert(h.position == 0 and not h.undo and h.redo)
        same_bodies(parts(), worlds[1], 1e-4, "undo past the first step")
        for i = 1, 5 do
            redo() frames(1)
            same_bodies(parts(), worlds[i], 1e-4, "redo to step " .. i)
        end
        assert(not history().redo)
        -- The dumps agree field by field, settings and play state included.
        local now = parts()
        for i, p in ipairs(now) do
            assert(p.playState == worlds[5][i].playState)
            for k, v in pairs(worlds[5][i].settings) do assert(p.settings[k] == v, k) end
        end
    )lua");
}

TEST_F(SimulationScript, EventsAreReportedOnceAndTheButtonsFollowTheHistory) {
    // Reading events() also empties the queue: the first call throws away what startup left, the
    // second must hold PartAdded, and the third must be empty. Frames are stepped before buttons()
    // is read, so that the controls can follow the new history.
    Run(R"lua(
        events()
        add_part(1, 0, 0)
        local e = events()
        local found = false
        for _, n in ipairs(e) do if n == "PartAdded" then found = true end end
        assert(found, table.concat(e, ","))
        assert(#events() == 0)
        frames(2)
        local b = table.concat(buttons(), ",")
        assert(b:find("Play Button") and b:find("Undo Button") and b:find("Rewind Button"), b)
        assert(not b:find("Pause Button") and not b:find("Redo Button"), b)
        press("Play Button") frames(2)
        b = table.concat(buttons(), ",")
        assert(b:find("Pause Button") and not b:find("Play Button"), b)
        press("Pause Button") frames(2)
        language("ru") frames(1)
        assert(caption("Play Button") == "Пуск", caption("Play Button"))
        language("en")
    )lua");
}

}  // namespace
}  // namespace bw
