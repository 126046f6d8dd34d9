// Escape closes the front-most open panel as its own Close does, one per press: never the main
// menu's bars, never the game, never an edit.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/WorldController.h"
#include "game/library/PartDetailsUI.h"
#include "game/library/PartsLibrary.h"
#include "game/online/client/ServerHandler.h"
#include "game/online/client/UserTermsUI.h"
#include "game/project/LoadHelper.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/SlidingWindow.h"
#include "tests/support/GameHarness.h"

namespace bw {
namespace {

// Console helpers: `esc()` presses and lets go of Escape and lets a closing slide end.
constexpr const char* kHelpers = R"(
    function esc() key("escape", true) frames(1) key("escape", false) frames(12) end
    sky = ground_height(0) + 200
    camera{x = 0, y = sky, zoom = 8}
    frames(2)
)";

// A listener on 127.0.0.1 that takes connections and never answers: the online pages' requests
// stay in flight, so no reply and no "cannot connect" alert comes between the presses.
class SilentService {
public:
    SilentService() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            listen(fd_, 16) != 0 || getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        port_ = ntohs(a.sin_port);
    }
    ~SilentService() {
        if (fd_ >= 0) close(fd_);
    }
    SilentService(const SilentService&) = delete;
    SilentService& operator=(const SilentService&) = delete;
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    bool listening() const { return port_ > 0; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Whether the window of that name is open ("Alert" for the alert, "User Policy" for the page
// drawn in place of the account page; the panels their own views draw by their keepers).
bool Shown(Scene& scene, const std::string& name) {
    SlidingWindow* w = nullptr;
    if (name == "Alert") {
        return AlertConfirm::instance && AlertConfirm::instance->showing();
    } else if (name == "User Policy") {
        return UserTermsUI::instance && UserTermsUI::instance->shown;
    } else if (name == "Parts Library") {
        w = PartsLibrary::instance ? PartsLibrary::instance->slidingWindow.get() : nullptr;
    } else if (name == "Part Details") {
        w = PartDetailsUI::instance ? PartDetailsUI::instance->slidingWindow.get() : nullptr;
    } else if (name == "Load Panel") {
        w = LoadHelper::instance ? LoadHelper::instance->slidingWindow.get() : nullptr;
    } else if (Object* o = scene.Find(name)) {
        w = o->GetComponent<SlidingWindow>();
    }
    return w && w->object()->activeInHierarchy();
}

struct EscapeCase {
    const char* name;
    const char* open;  // console code that opens the panels
    /// The panels in the order Escape closes them: each is open before its press and gone
    /// after it, and the next one is open then.
    std::vector<const char*> order;
    bool withDetails = false;  // the library's details of the first part open over it
    bool withPolicy = false;   // the user policy opens over the account page (its Read)
};

class EscapeClosesPanels : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeClosesPanels, OnePerPressFrontFirst) {
    const EscapeCase& c = GetParam();
    SilentService service;
    ASSERT_TRUE(service.listening());
    test::GameHarness game;
    ServerHandler::instance->host = service.address();
    auto run = [&](const std::string& code) {
        Status s = game.Run(code);
        ASSERT_TRUE(s) << s.error;
    };
    run(kHelpers);
    run("crate = add_part(14, 3, sky) frames(2)");
    run(c.open);
    if (c.withDetails) {
        PartsLibrary::instance->ShowDetails(PartsLibrary::instance->availableParts.at(0));
        game.Frames(2);
    }
    if (c.withPolicy) {
        UserTermsUI::instance->Show();
        game.Frames(2);
    }
    auto shown = [&](const std::string& name) { return Shown(game.scene(), name); };
    ASSERT_TRUE(shown(c.order.front())) << c.order.front() << " did not open";
    for (size_t i = 0; i < c.order.size(); ++i) {
        run("esc()");
        EXPECT_FALSE(shown(c.order[i])) << "Escape " << i + 1 << " left " << c.order[i];
        if (i + 1 < c.order.size()) {
            EXPECT_TRUE(shown(c.order[i + 1]))
                << "Escape " << i + 1 << " closed " << c.order[i + 1];
        }
    }
    // Nothing left to close: the main controls stay, and so do the game and the world.
    run("esc()");
    EXPECT_TRUE(shown("Menu Bar"));
    EXPECT_TRUE(shown("Tool Bar"));
    EXPECT_FALSE(shown("Part Settings Panel"));
    EXPECT_FALSE(game.app.quitRequested());
    EXPECT_EQ(WorldController::instance->Parts().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EscapeClosesPanels,
    ::testing::Values(
        EscapeCase{"Menu", R"(press("Menu Button") frames(2))", {"Menu Panel"}},
        EscapeCase{"LanguageFromTheMenu",
                   R"(press("Menu Button") frames(2) press("Language Button") frames(2))",
                   {"Language Window"}},
        EscapeCase{"DetailsOverTheLibrary",
                   R"(press("Parts Button") frames(3))",
                   {"Part Details", "Parts Library"},
                   true},
        EscapeCase{"PartPanel", R"(tap(3, sky) frames(2))", {"Part Settings Panel"}},
        // The list replaced the part's small panel: closing it leaves no empty panel behind.
        EscapeCase{"SettingsList",
                   R"(tap(3, sky) frames(2) press("Part Settings List") frames(3))",
                   {"Settings List"}},
        EscapeCase{"AlertOverTheMenu",
                   R"(press("Menu Button") frames(2) alert_show("Choose", "Are you sure?")
                      frames(2))",
                   {"Alert", "Menu Panel"}},
        EscapeCase{"QuitQuestion",
                   R"(press("Menu Button") frames(2) press("Quit Button") frames(2))",
                   {"Alert"}},
        EscapeCase{"LoadPanel",
                   R"(press("Menu Button") frames(2) press("Load Button") frames(3))",
                   {"Load Panel"}},
        EscapeCase{"Achievements",
                   R"(press("Menu Button") frames(2) press("Achievements Button") frames(2))",
                   {"Achievements Panel"}},
        EscapeCase{"UserPolicyOverTheAccountPage",
                   R"(press("Menu Button") frames(2) press("Account Button") frames(2))",
                   {"User Policy", "Account Window"},
                   false,
                   true},
        // A drop-down's open list goes first, the window it drops down in next.
        EscapeCase{"EnvironmentListInTheViewWindow",
                   R"(press("Menu Button") frames(2) press("View Button") frames(2)
                      press("Environment Selector") frames(2))",
                   {"Environment Options", "View Window"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Closing the settings list with Escape keeps the edit made in it, as its Close button does: one
// undo step, the value kept.
TEST(EscapeClosesPanelsEdits, TheSettingsListsEditIsKept) {
    test::GameHarness game;
    auto run = [&](const std::string& code) {
        Status s = game.Run(code);
        ASSERT_TRUE(s) << s.error;
    };
    run(kHelpers);
    run(R"(
        block = add_part(10, 0, sky) frames(2)
        tap(0, sky) frames(2) press("Part Settings List") frames(3)
        steps = history().steps
        set_row(block, "Length", 3) frames(1)
        esc()
        for _, w in ipairs(windows()) do assert(w ~= "Settings List", "the list stayed open") end
        assert(history().steps == steps + 1, "no undo step for the edit")
        assert(part(block).settings["Length"] == 3, "the edit was lost")
    )");
}

}  // namespace
}  // namespace bw
