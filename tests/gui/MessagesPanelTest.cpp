// The messages panel and the achievements page in a real window, against the community server
// started here on 127.0.0.1: tests/gui/messages_panel.lua drives the game and leaves pictures.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/render/Png.h"
#include "tests/server/Process.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

const std::string kScript = std::string(BW_SOURCE_DIR) + "/tests/gui/messages_panel.lua";

// The session cookie of a new account (name=value), as the game would keep it.
std::string SignUp(int port) {
    HttpClient http;
    HttpRequest q;
    q.method = "POST";
    q.url = "http://127.0.0.1:" + std::to_string(port) + "/users.xml";
    q.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    q.body =
        "user%5Bname%5D=Window+Tester&user%5Bemail%5D=window%40example.org"
        "&user%5Bpassword%5D=correct+horse+battery"
        "&user%5Bpassword_confirmation%5D=correct+horse+battery";
    std::string cookie;
    bool done = false;
    http.Start(q, [&](HttpResult r) {
        for (auto& [k, v] : r.headers)
            if (k == "Set-Cookie" || k == "set-cookie") cookie = v.substr(0, v.find(';'));
        done = true;
    });
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done && std::chrono::steady_clock::now() < until) http.Wait(20);
    return cookie;
}

// Pixels of the lower middle of the screen (where the rows sit; rows of the picture count from
// its bottom) in the error row's red.
int ErrorRed(const Image& img) {
    int n = 0;
    for (int y = 0; y < img.height() / 2; ++y)
        for (int x = img.width() / 4; x < img.width() * 3 / 4; ++x) {
            Color p = img.GetPixel(x, y);
            if (p.r > 0.4f && p.g < 0.25f && p.b < 0.25f) ++n;
        }
    return n;
}

TEST(MessagesPanelWindow, AnErrorShowsAndSlidesOutAndTheAchievementsPageListsTheTasks) {
    test::TempDir dir, serverData;
    test::ServerProcess server({"--data", serverData.path(), "--port", "0", "--test-mode"});
    ASSERT_TRUE(server.running());
    std::string cookie = SignUp(server.port());
    ASSERT_FALSE(cookie.empty());
    std::ofstream(dir / "settings.json") << "{\"cookie\": \"" << cookie << "\"}";
    std::string cmd = std::string("BW_SHOT_DIR='") + dir.path() +
                      "' BW_CLOSED_URL='http://127.0.0.1:1' '" + BOXWRIGHT_BIN + "' --data-dir '" +
                      dir.path() + "' --server 'http://127.0.0.1:" + std::to_string(server.port()) +
                      "' --script '" + kScript + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    auto shown = Png::Load(dir / "error_row.png");
    auto gone = Png::Load(dir / "error_gone.png");
    ASSERT_TRUE(shown && gone);
    EXPECT_GT(ErrorRed(*shown), 2000) << "no error row on screen";
    EXPECT_LT(ErrorRed(*gone), 200) << "the error row stayed";
    EXPECT_TRUE(Png::Load(dir / "achievements.png"));
}

}  // namespace
}  // namespace bw
