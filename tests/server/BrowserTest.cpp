/*
 * Runs an installed Chromium against the test server and checks what it renders. The game client
 * first publishes projects and votes; the browser then loads pages, either printing the finished
 * DOM for text checks or saving a picture for colour checks. The server's log finally shows which
 * resources the browser asked for. The log capture must therefore be in place before the pages are
 * loaded.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ServerFixture.h"
#include "engine/render/Png.h"

namespace bw::test {
namespace {

using BrowserTest = ServiceTest;

// Returns the first path that can be executed, or an empty string, on which the test skips itself.
std::string FindChromium() {
    for (const char* p : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
        if (access(p, X_OK) == 0) return p;
    return {};
}

// Headless Chromium with a throwaway profile; nothing leaves loopback.
std::string Chromium(const std::string& bin, const std::string& profile, const std::string& what,
                     int& status) {
    // The pieces are joined into a shell command without quoting, so callers must pass text that
    // is ready for the shell. `timeout` ends a browser that hangs, which then shows as a nonzero
    // status. Chromium refuses to run as root with its sandbox on, hence the extra switch.
    std::string cmd =
        "timeout 90 " + bin +
        " --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking"
        " --disable-component-update --disable-sync --disable-extensions --user-data-dir=" +
        profile + (geteuid() == 0 ? " --no-sandbox" : "") + " " + what + " 2>/dev/null";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
        status = -1;
        return out;
    }
    char buf[4096];
    // Reads to the end before pclose, so the browser can't block on a full pipe while this side
    // waits for it.
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    status = pclose(p);
    return out;
}

// What a visitor without JavaScript sees: the project's page and the front page, rendered by a
// real browser, with the picture fetched and the text escaped.
TEST_P(BrowserTest, ProjectPageAndFrontPageRenderInABrowser) {
    const std::string bin = FindChromium();
    if (bin.empty()) GTEST_SKIP() << "chromium is not installed (Debian package chromium)";
    ThreadLogCapture log;
    GameClient ann = NewUser("Ann");
    const int first = Publish(ann, "Moon Buggy", "Six wheels and a winch.\nClimbs anything.");
    // Published second and given no vote, so it should lead the newest list and trail the voted
    // one. Its title and text contain markup that must come out escaped.
    const int second = Publish(ann, "<b>Bold</b> & Co", "Tags are text: <i>not</i> markup.");
    GameClient bob = NewUser("Bob");
    // Bob's one vote and one fetch account for the "1 up" and the single view expected on the
    // page.
    bob.GETSecure("/kvb_projects/" + std::to_string(first) + "/vote_up.xml");
    bob.GETSecure("/kvb_projects/" + std::to_string(first) + ".xml");
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    int status = 0;
    const std::string page =
        Chromium(bin, *dir / "profile",
                 "--dump-dom " + base + "/kvb_projects/" + std::to_string(first), status);
    ASSERT_EQ(status, 0) << page;
    // The paths contain a literal 1, so this relies on the first project of a fresh store getting
    // that id.
    for (const char* text :
         {"<h1>Moon Buggy</h1>", "<dd class=\"author\">Ann</dd>", "▲ 1 up, ▼ 0 down",
          "<dd class=\"views\">1</dd>", "Six wheels and a winch.<br>Climbs anything.",
          "Download the project file", "/kvb_projects/1/project.kvb",
          "<img class=\"picture\" src=\"/kvb_projects/1/picture.png\""})
        EXPECT_NE(page.find(text), std::string::npos) << text << "\n" << page;
    EXPECT_EQ(page.find("<script"), std::string::npos);

    const std::string front = Chromium(bin, *dir / "profile", "--dump-dom " + base + "/", status);
    ASSERT_EQ(status, 0);
    // The later searches start at these offsets, so a title is looked up from its own heading
    // onwards and earlier matches are skipped.
    const size_t newest = front.find("Newest projects"), voted = front.find("Most voted");
    ASSERT_NE(newest, std::string::npos) << front;
    ASSERT_NE(voted, std::string::npos);
    EXPECT_LT(front.find("&lt;b&gt;Bold&lt;/b&gt; &amp; Co", newest),
              front.find("Moon Buggy", newest))
        << "newest first";
    EXPECT_LT(front.find("Moon Buggy", voted), front.find("&lt;b&gt;Bold", voted)) << "voted first";
    EXPECT_EQ(front.find("<b>Bold</b>"), std::string::npos) << "a title never becomes markup";
    EXPECT_NE(front.find("name=\"search\""), std::string::npos);
    // The URL is quoted because `?` is a wildcard to the shell. The lower-case word must still
    // match "Moon Buggy".
    const std::string found =
        Chromium(bin, *dir / "profile", "--dump-dom '" + base + "/?search=buggy'", status);
    EXPECT_NE(found.find("1 projects match"), std::string::npos) << found;
    EXPECT_EQ(found.find("Bold"), std::string::npos);

    const std::string shot = *dir / "project.png";
    Chromium(bin, *dir / "profile",
             "--hide-scrollbars --window-size=900,800 --screenshot=" + shot + " " + base +
                 "/kvb_projects/" + std::to_string(first),
             status);
    ASSERT_EQ(status, 0);
    auto image = Png::Load(shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 900);
    // The header bar's colour is drawn, so the style sheet arrived.
    const Color top = image->GetPixel(5, image->height() - 5);
    EXPECT_NEAR(top.r, 0x2d / 255.0f, 0.02f);
    EXPECT_NEAR(top.b, 0x6b / 255.0f, 0.02f);
    // Set this variable to a file path to keep a copy of the picture after the test's folder is
    // gone.
    if (const char* keep = std::getenv("BW_KEEP_SCREENSHOT"))
        std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
    // The browser fetched the picture and the style sheet from the same server.
    bool picture = false, style = false;
    // Whole lines are compared, so a picture or style sheet answered with a status other than 200
    // doesn't count.
    for (const std::string& line : log.Lines()) {
        picture |= line == "GET /kvb_projects/1/picture.png 200";
        style |= line == "GET /style.css 200";
    }
    EXPECT_TRUE(picture);
    EXPECT_TRUE(style);
    (void)second;
}

INSTANTIATE_TEST_SUITE_P(Backends, BrowserTest, ::testing::Values(Backend::Sqlite), BackendName);

}  // namespace
}  // namespace bw::test
