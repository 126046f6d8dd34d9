// The account window and the community pages in a real window, against the community server
// started here on 127.0.0.1: tests/gui/community_pages.lua drives the game and leaves pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Png.h"
#include "tests/gui/WindowScript.h"
#include "tests/server/Process.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

const std::string kScript = std::string(BW_SOURCE_DIR) + "/tests/gui/community_pages.lua";

TEST(CommunityPagesWindow, SignInAndSearchPagesInEnglishAndRussian) {
    test::TempDir dir, serverData;
    test::ServerProcess server({"--data", serverData.path(), "--port", "0", "--test-mode"});
    ASSERT_TRUE(server.running());
    const std::string cmd = test::WindowScriptCommand(
        dir, kScript, "--server 'http://127.0.0.1:" + std::to_string(server.port()) + "'");
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (const char* shot : {"signup_errors_en.png", "search_en.png", "project_en.png",
                             "signin_en.png", "search_ru.png", "signin_ru.png"})
        EXPECT_TRUE(Png::Load(dir / shot)) << shot;
}

}  // namespace
}  // namespace bw
