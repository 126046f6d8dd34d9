// Saving, overwriting and the settings store survive kill -9 at any moment. A child process
// overwrites one project (with a world that grows and shrinks, and its picture) and switches the
// language for ever; the test kills it at random moments and checks what is on disk each time:
// the project decodes (old or new), its picture is whole and shrunk or absent, and the settings
// file parses. BW_KILL_ROUNDS sets the number of kills (200 by default; the "soak" label runs
// many more).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/render/Png.h"
#include "game/project/ProjectFile.h"
#include "game/project/ProjectPaths.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Scenarios.h"

namespace bw {
namespace {

int Rounds() {
    const char* v = std::getenv("BW_KILL_ROUNDS");
    return v && std::atoi(v) > 0 ? std::atoi(v) : 200;
}

TEST(CrashSafety, KillNineDuringOverwritesAndLanguageSwitchesLeavesOldOrNewNeverBroken) {
    Log::SetQuiet(true);
    Settings::DeleteAll();
    // A window-sized screen, as in the game: the picture must still never be left at this size.
    test::GameHarness game(
        {.ownDataFolder = true, .screenshot = [](const std::string& path) {
             return Png::Save(path, Image(1280, 720, Color{0.2f, 0.5f, 0.9f, 1}));
         }});
    std::string settings = game.dataFolder() + "/settings.json";
    Settings::Open(settings);
    Settings::SetString("language", "en");
    ASSERT_TRUE(game.Run("add_part(1, 0, 2) frames(1)"));
    ASSERT_EQ(test::SaveProject(game, "Crash"), "");
    const std::string project = ProjectPaths::instance->GetFilePath("Crash");
    const std::string picture = ProjectPaths::instance->GetImagePath("Crash");
    // Each writer starts where the round number says, so the sizes on disk keep changing.
    const std::string writer = R"(
        local i = ...
        while true do
            i = i + 1
            clear() frames(1)
            for k = 1, 1 + i % 9 do add_part(1, k, 2) end
            frames(1)
            overwrite("Crash") frames(3)
            language(i % 2 == 0 and "ru" or "en")
        end)";

    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 120000);
    const int rounds = Rounds();
    std::set<size_t> sizesSeen;  // proves the kills fall among finished overwrites too
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1) + " of " + std::to_string(rounds) +
                     ", seed " + std::to_string(seed));
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            game.Run("return (function(...) " + writer + " end)(" + std::to_string(round) + ")");
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";

        auto data = ProjectFile::Read(project);
        ASSERT_TRUE(data) << data.error;
        EXPECT_FALSE((*data)->partsData.empty());
        sizesSeen.insert((*data)->partsData.size());
        if (Files::Exists(picture)) {
            auto img = Png::Load(picture);
            ASSERT_TRUE(img) << "broken picture";
            EXPECT_LE(std::max(img->width(), img->height()), 512);
        }
        auto text = Files::ReadText(settings);
        ASSERT_TRUE(text) << "the settings file is gone";
        auto json = nlohmann::json::parse(*text, nullptr, false);
        ASSERT_TRUE(json.is_object()) << "the settings file does not parse: " << *text;
        ASSERT_TRUE(json.contains("language"));
    }
    EXPECT_GT(sizesSeen.size(), 2u) << "the writer hardly ever finished an overwrite";
    // What the kills left half-done is cleared at the next start.
    ProjectPaths::instance->RemoveStaleTemporaries();
    for (const auto& name : Files::List(ProjectPaths::instance->GetSavesPath() + "screen_shots/"))
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    Settings::DeleteAll();
}

}  // namespace
}  // namespace bw
