// Saving takes its picture through the screenshot service the app hands the game: what a script
// does to the console's `screenshot` verb changes nothing about the picture beside the project.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/render/Png.h"
#include "game/project/ProjectPaths.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Scenarios.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

TEST(SavePictureService, ScriptsThatRedefineOrDropTheVerbDoNotChangeThePicture) {
    struct Case {
        const char* what;
        const char* script;
    } cases[] = {
        {"left alone", ""},
        {"redefined",
         "screenshot = function(path) local f = assert(io.open(path, 'w')) f:write('no picture') "
         "f:close() end"},
        {"made to fail", "screenshot = function() error('no screen here') end"},
        {"removed", "screenshot = nil"},
    };
    Log::SetQuiet(true);
    for (const Case& c : cases) {
        Settings::DeleteAll();
        test::TempDir dir;
        std::vector<std::string> shots;
        test::GameHarness game({.screenshot = [&shots](const std::string& path) {
            shots.push_back(path);
            return Png::Save(path, Image(64, 48, Color{1, 0, 0, 1}));
        }});
        ProjectPaths::instance->persistentPath = dir.path();
        ASSERT_TRUE(game.Run(c.script)) << c.what;
        ASSERT_TRUE(game.Run("add_part(0, 0, 20) frames(1)")) << c.what;
        ASSERT_EQ(test::SaveProject(game, "Pictured"), "") << c.what;

        std::string picture = ProjectPaths::instance->GetImagePath("Pictured");
        ASSERT_EQ(shots.size(), 1u) << c.what;
        // Taken beside the picture; the picture itself is written once, at its final size.
        EXPECT_EQ(shots[0].rfind(picture, 0), 0u) << c.what << ": " << shots[0];
        auto image = Png::Load(picture);
        ASSERT_TRUE(image) << c.what << ": the picture beside the project is no PNG";
        EXPECT_EQ(image->width(), 64) << c.what;
        Color px = image->GetPixel(10, 10);
        EXPECT_GT(px.r, 0.9f) << c.what;
        EXPECT_LT(px.g, 0.1f) << c.what;
    }
    Settings::DeleteAll();
}

}  // namespace
}  // namespace bw
