// A flight in a real window: the game runs tests/gui/rider_flight.lua, which places a person and
// an airplane from the library, walks the person to the airplane with the arrow keys, seats it
// with a click on "Sit Down", taps the engine on and flies off with the arrow keys; the picture
// of the flight shows the airplane in the sky with its rider.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Png.h"
#include "tests/gui/WindowScript.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

const std::string kFlightScript = std::string(BW_SOURCE_DIR) + "/tests/gui/rider_flight.lua";

// The airplane's red fin and stripe, the rider's orange suit.
bool Red(Color p) { return p.r > 0.75f && p.g < 0.25f && p.b < 0.25f; }
bool Suit(Color p) { return p.r > 0.8f && p.g > 0.3f && p.g < 0.5f && p.b < 0.2f; }

TEST(RiderFlightWindow, APersonSeatedByTheActionButtonFliesTheAirplane) {
    test::TempDir dir;
    const std::string cmd = test::WindowScriptCommand(dir, kFlightScript);
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    auto parked = Png::Load(dir / "rider_parked.png");
    auto flight = Png::Load(dir / "rider_flight.png");
    ASSERT_TRUE(parked);
    ASSERT_TRUE(flight);
    EXPECT_GT(test::CountPixels(*parked, Red), 800) << "no airplane on the runway";
    EXPECT_GT(test::CountPixels(*flight, Red), 800) << "the airplane is not in the picture";
    EXPECT_GT(test::CountPixels(*flight, Suit), 40) << "no rider in the cockpit";
}

}  // namespace
}  // namespace bw
