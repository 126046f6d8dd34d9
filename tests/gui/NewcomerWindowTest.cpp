// What a newcomer meets in the window: the game opens at a size that fits the display and comes
// back at the size and in the full-screen state the player left, and the first cart is built,
// played, paused and rewound with the pointer alone on an 800 x 600 and a 1280 x 800 screen
// (tests/gui/newcomer_cart.lua).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/render/Png.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

const std::string kGui = std::string(BW_SOURCE_DIR) + "/tests/gui/";

// Runs the game on a screen of its own of `screen` ("800x600") with a script; the exit code.
int RunOnScreen(const std::string& screen, const std::string& env, const std::string& data,
                const std::string& script) {
    std::string cmd = "BW_XVFB_SCREEN='" + screen + "x24' " + env + " bash '" + kGui +
                      "with_xvfb.sh' '" + BOXWRIGHT_BIN + "' --data-dir '" + data + "' --script '" +
                      script + "'";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Write(const test::TempDir& dir, const std::string& name, const std::string& text) {
    std::string path = dir / name;
    std::ofstream(path) << text;
    return path;
}

TEST(NewcomerWindow, FitsTheDisplayAtFirstStartAndComesBackAsThePlayerLeftIt) {
    test::TempDir dir;
    std::string data = dir / "data";
    // First start on a small screen: the window fits it. The player makes it larger, tries
    // full screen (F11) and back, and quits.
    std::string first = Write(dir, "first.lua", R"(
        frames(3)
        local w = window()
        assert(w.width == 800 and w.height == 600 and not w.fullscreen,
               "first start at " .. w.width .. "x" .. w.height)
        window{width = 700, height = 500} frames(2)
        key("f11") frames(1) key("f11", false) frames(2)
        w = window()
        assert(w.fullscreen and w.width == 800 and w.height == 600, "F11 did not fill the screen")
        assert(w.windowed_width == 700 and w.windowed_height == 500, "full screen lost the size")
        key("f11") frames(1) key("f11", false) frames(2)
        w = window()
        assert(not w.fullscreen and w.width == 700 and w.height == 500, "F11 did not come back")
        local f = assert(io.open(os.getenv("BW_PLACE"), "w"))
        f:write(w.x, " ", w.y) f:close()
    )");
    std::string place = dir / "place";
    ASSERT_EQ(RunOnScreen("800x600", "BW_PLACE='" + place + "'", data, first), 0);

    // The next start comes back at that size and place; the player leaves it full screen.
    std::string second = Write(dir, "second.lua", R"(
        frames(3)
        local w = window()
        local f = assert(io.open(os.getenv("BW_PLACE")))
        local x, y = f:read("n", "n") f:close()
        assert(w.width == 700 and w.height == 500 and not w.fullscreen,
               "came back at " .. w.width .. "x" .. w.height)
        assert(w.x == x and w.y == y, "came back elsewhere: " .. w.x .. ", " .. w.y)
        key("f11") frames(1) key("f11", false) frames(2)
        assert(window().fullscreen, "F11 did nothing")
    )");
    ASSERT_EQ(RunOnScreen("800x600", "BW_PLACE='" + place + "'", data, second), 0);

    // Full screen comes back too, keeping the windowed size for later.
    std::string third = Write(dir, "third.lua", R"(
        frames(3)
        local w = window()
        assert(w.fullscreen and w.width == 800 and w.height == 600, "not full screen at start")
        assert(w.windowed_width == 700 and w.windowed_height == 500, "the windowed size is lost")
    )");
    ASSERT_EQ(RunOnScreen("800x600", "", data, third), 0);
}

TEST(NewcomerCart, IsBuiltPlayedAndRewoundWithThePointerOnSmallAndLargeScreens) {
    for (const char* size : {"800x600", "1280x800"}) {
        SCOPED_TRACE(size);
        test::TempDir dir;
        std::string env =
            std::string("BW_WINDOW_SIZE=") + size + " BW_SHOT_DIR='" + dir.path() + "'";
        ASSERT_EQ(RunOnScreen(size, env, dir / "data", kGui + "newcomer_cart.lua"), 0);
        int w = std::atoi(size),
            h = std::atoi(std::string(size).substr(std::string(size).find('x') + 1).c_str());
        for (const char* shot : {"built.png", "playing.png", "rewound.png"}) {
            auto img = Png::Load(dir / shot);
            ASSERT_TRUE(img) << shot;
            EXPECT_EQ(img->width(), w) << shot;
            EXPECT_EQ(img->height(), h) << shot;
        }
    }
}

}  // namespace
}  // namespace bw
