// A newcomer's first start in the window (tests/gui/first_run_offer.lua, the game started as a
// player starts it): the first tutorial is offered once the start screen has gone and taken with
// a click; the next start with the same data folder offers nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Png.h"
#include "tests/gui/WindowScript.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

const std::string kScript = std::string(BW_SOURCE_DIR) + "/tests/gui/first_run_offer.lua";

// Pixels that differ clearly between two pictures of one size.
int Differing(const Image& a, const Image& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.1f) ++n;
        }
    return n;
}

TEST(FirstRunOfferWindow, FirstTutorialIsOfferedOnceAndTakenWithAClick) {
    test::TempDir dir;
    const std::string first = test::WindowScriptCommand(dir, kScript, "--player-start");
    ASSERT_EQ(std::system(first.c_str()), 0) << first;
    const std::string again =
        "BW_RUN=again " + test::WindowScriptCommand(dir, kScript, "--player-start");
    ASSERT_EQ(std::system(again.c_str()), 0) << again;

    auto offer = Png::Load(dir / "offer.png");
    auto taken = Png::Load(dir / "offer_taken.png");
    ASSERT_TRUE(offer && taken);
    ASSERT_EQ(offer->width(), taken->width());
    ASSERT_EQ(offer->height(), taken->height());
    // The main controls, hidden under the alert, are back under the tutorial's dark boxes.
    EXPECT_GT(Differing(*offer, *taken), offer->width() * offer->height() / 50);
}

}  // namespace
}  // namespace bw
