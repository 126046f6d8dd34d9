// Accounts and community projects against the real community server, started here on 127.0.0.1
// in its test mode. Each player is a game of its own with its own data folder.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Settings.h"
#include "engine/render/Image.h"
#include "engine/render/Png.h"
#include "game/core/WorldController.h"
#include "game/online/client/ErrorsUI.h"
#include "game/online/client/FacebookManager.h"
#include "game/online/client/ProfileController.h"
#include "game/online/client/SearchDatabaseUI.h"
#include "game/online/client/ServerHandler.h"
#include "game/online/client/UserTermsUI.h"
#include "game/project/ProjectFile.h"
#include "game/project/ProjectPaths.h"
#include "game/shell/AlertConfirm.h"
#include "tests/server/Process.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Scenarios.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

using test::GameHarness;

// The picture a save takes, without a screen.
Status FakeShot(const std::string& path) {
    // A fixed red picture gives each save a valid PNG with known contents. The status is passed
    // on, so a failed write reaches the save.
    return Png::Save(path, Image(64, 48, Color{1, 0, 0, 1}));
}

class Community : public ::testing::Test {
protected:
    // The server outlives the single games, so whatever one player publishes is there for the
    // next. The address is kept as text because a handler to give it to exists only once a game
    // has been made.
    void SetUp() override {
        server = std::make_unique<test::ServerProcess>(
            std::vector<std::string>{"--data", data.path(), "--port", "0", "--test-mode"});
        ASSERT_TRUE(server->running());
        host = "http://127.0.0.1:" + std::to_string(server->port());
    }

    // A fresh game (its own data folder) talking to the test's server.
    std::unique_ptr<GameHarness> Player() {
        // The handler reached through instance belongs to the game just built, so its host has to
        // be set again for each player and before the first frames. Those pointers are shared by
        // the process, so the test keeps one player alive at a time.
        auto g = std::make_unique<GameHarness>(
            GameHarness::Options{.ownDataFolder = true, .screenshot = FakeShot});
        ServerHandler::instance->host = host;
        g->Frames(2);
        return g;
    }

    // Runs console code that must succeed; its first result as a string ("" for none).
    void Ok(GameHarness& g, const std::string& code) {
        Status s = g.Run(code);
        ASSERT_TRUE(s) << s.error << "\n" << code;
    }

    std::vector<std::string> Paths() {
        std::vector<std::string> out;
        for (const NetLogEntry& e : ServerHandler::instance->netLog)
            out.push_back(e.method + " " + e.path);
        return out;
    }

    test::TempDir data;
    std::unique_ptr<test::ServerProcess> server;
    std::string host;
};

TEST_F(Community, TwoPlayersPublishFindVoteDownloadPlayAndRemove) {
    // Declared outside the blocks because the second player's world is compared with the first
    // player's part count.
    std::string carFile;
    size_t carParts = 0;
    {
        // Each block is one visit: the game is destroyed at its closing brace, before the next one
        // is built. From visit to visit just the server's data carries over, so a new game starts
        // without a session.
        auto a = Player();
        Ok(*a, R"(
            local r = sign_up{name = "Ann", email = "ann@example.org", password = "ann's long password"}
            assert(r.sent and r.errors == "" and r.signed_in, "sign-up failed: " .. r.errors)
            assert(profile().name == "Ann")
        )");
        // The count is taken from the world before saving. After the download and again after
        // playing the stored copy, the second player must have the same number of parts.
        ASSERT_TRUE(test::AddCart(*a, {0, 5}).ok());
        carParts = WorldController::instance->Parts().size();
        ASSERT_EQ(test::SaveProject(*a, "My Car"), "");
        a->Frames(3);
        carFile = ProjectPaths::instance->GetFilePath("My Car");
        Ok(*a, R"(
            car_id = assert(publish("My Car", "My Car", "Four wheels, more or less"))
            frames(2)
        )");
        // The file remembers its id: the load panel shows it shared.
        auto saved = ProjectFile::Read(carFile);
        ASSERT_TRUE(saved) << saved.error;
        // Read from the file and not from memory, because the load panel's shared mark has to
        // survive a restart. A failed upload leaves 0 here.
        EXPECT_GT((*saved)->GlobalProjectID, 0);
        bool complete = false;
        for (ErrorTypeRow* r : ErrorsUI::instance->Shown())
            complete = complete || r->text == "Upload Complete!";
        EXPECT_TRUE(complete);
        Ok(*a, R"(
            local shared = false
            for _, s in ipairs(projects()) do if s.name == "My Car" then shared = s.shared end end
            assert(shared, "the load panel does not show My Car shared")
            local mine = my_projects()
            assert(#mine.rows == 1 and mine.rows[1].title == "My Car")
        )");
    }
    {
        auto b = Player();
        // The same vote is cast twice and the count must stay at 1, so a vote belongs to the
        // player and is not a counter. The new search then reads the count from the service and
        // not from the row changed on screen.
        Ok(*b, R"(
            assert(sign_up{name = "Bob", email = "bob@example.org", password = "bob's long password"}.signed_in)
            local found = search("My Car")
            assert(found.total == 1 and #found.rows == 1, "search found " .. found.total)
            local row = found.rows[1]
            assert(row.title == "My Car" and row.author == "Ann" and row.up == 0)
            assert(row.picture, "the picture from its relative address did not arrive")
            car_id = row.id
            local v = assert(vote(car_id, true))
            assert(v.up == 1 and v.vote == "up", "votes " .. v.up)
            v = assert(vote(car_id, true))
            assert(v.up == 1, "a second vote added: " .. v.up)
            assert(search("My Car").rows[1].up == 1)
            assert(download(car_id))
            frames(20)
        )");
        EXPECT_EQ(WorldController::instance->Parts().size(), carParts);
        // Played from the stored copy: the world is the car again and play starts.
        Ok(*b, R"(
            clear() frames(2)
            assert(#parts() == 0)
            assert(play_download(car_id))
            frames(5)
        )");
        EXPECT_EQ(WorldController::instance->Parts().size(), carParts);
        Ok(*b, "assert(parts()[1].playState == 'Play', 'not playing')");
    }
    {
        auto a = Player();
        // This game has a fresh data folder and so no stored cookie, which is why Ann signs in
        // instead of signing up. The id to remove comes from her own list, since car_id lived in
        // the earlier game's console.
        Ok(*a, R"(
            assert(sign_in("ann@example.org", "ann's long password"))
            local mine = my_projects()
            assert(remove_project(mine.rows[1].id))
            assert(my_projects().status == "You haven't uploaded any projects yet.")
        )");
    }
    {
        auto b = Player();
        Ok(*b, R"(
            assert(sign_in("bob@example.org", "bob's long password"))
            local found = search("My Car")
            assert(found.total == 0 and #found.rows == 0 and found.none)
        )");
        // The download link of the removed project fails with a clear message, world kept.
        KVBuilderProject gone;
        gone.id = 1;
        gone.urlfile = "kvb_projects/1/project.kvb";
        // Starts as true, so the false expected below can only come from the completion. The
        // callback writes to this local, so net_wait has to finish before the block ends.
        bool ok = true;
        ServerHandler::instance->Download(gone, [&](bool r) { ok = r; });
        Ok(*b, "net_wait()");
        EXPECT_FALSE(ok);
        Ok(*b, R"(
            local seen = false
            for _, r in ipairs(reports()) do
                if r.text:find("File Download Error:404", 1, true) then seen = true end
            end
            assert(seen, "no download error row")
        )");
    }
}

}  // namespace
}  // namespace bw
