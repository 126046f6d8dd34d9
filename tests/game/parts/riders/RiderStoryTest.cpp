// A flight as a player makes it through the console: a person walks up to an airplane, takes
// the seat the action button offers, flies off steering with the arrow keys, is seated again
// after the project is saved and loaded, and gets up beside the airplane.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Log.h"
#include "tests/support/GameHarness.h"

namespace bw {
namespace {

// Two Lua scripts drive one game. The first builds a runway, walks the person to the airplane and
// flies it; the second saves, clears and loads the project, then gets the person up. They must run
// in this order in the same harness, because the second reads the globals plane, person and
// flightY that the first leaves behind. A Lua assert that fails comes back in the Status, so its
// text becomes the test's message.
TEST(RiderStory, APersonFliesAnAirplaneAndIsSeatedAgainAfterLoading) {
    Log::SetQuiet(true);
    test::GameHarness game{{.ownDataFolder = true}};
    game.Frames(2);
    // The walk gives up after 301 frames, and the assert after it reports the missing offer. In
    // flight the nose angle is first wrapped to -180 up to 180, so 350 reads as -10. Between 12
    // and 20 degrees no key is held, and hold releases the old key before pressing another, so
    // left and right are never down together.
    Status s = game.Run(R"(
        local function shown()
            local ok, c = pcall(caption, "Action Button")
            return ok and c or nil
        end
        -- A runway of fixed beams well above the landscape's hills.
        runway = ground_height(0) + 60
        for x = -8, 48, 8 do
            local beam = add_part(4, x, runway)
            set_setting(beam, "Fixed Position", 1)
        end
        local top = runway + 0.25
        plane = add_part(50, 4, top + 0.02)
        person = add_part(47, -5, top + 1.02)
        frames(2)
        play()
        -- Walk right with the arrow key until the airplane offers its seat.
        key("right", true)
        local n = 0
        repeat frames(1) n = n + 1 until shown() == "Sit Down" or n > 300
        key("right", false)
        assert(shown() == "Sit Down", "the airplane offers its seat")
        assert(part_state(plane).offering == 1)
        press("Action Button") frames(2)
        assert(part_state(person).mounted == 1, "seated")
        assert(part_state(person).seat == plane)
        assert(part_state(plane).person_id == person, "the seat names its rider")
        assert(shown() == "Get Up", "the offer turns into Get Up: " .. tostring(shown()))

        -- Engine on; the rider holds the nose about 16 degrees up with the arrow keys.
        set_setting(plane, "Control Switch", 1)
        local start = part(plane).bodies[1]
        local held = nil
        local function hold(k)
            if held == k then return end
            if held then key(held, false) end
            if k then key(k, true) end
            held = k
        end
        for i = 1, 420 do
            local b = part(plane).bodies[1]
            local nose = ((b.rotation + 180) % 360) - 180
            if nose > 20 then hold("right") elseif nose < 12 then hold("left") else hold(nil) end
            frames(1)
        end
        hold(nil)
        local now = part(plane).bodies[1]
        assert(now.y > start.y + 15, "climbed: " .. now.y - start.y)
        assert(now.x > start.x + 40, "flew on: " .. now.x - start.x)
        assert(part_state(plane).power > 10)
        flightY = now.y
    )");
    // Stops here on failure: flightY is set on the script's last line, so the second script would
    // compare against nil.
    ASSERT_TRUE(s) << s.error;

    // The part numbers in plane and person must survive the load, as both parts are looked up by
    // them again. Play is not called after loading, and the airplane may be at most 1 below
    // flightY.
    s = game.Run(R"(
        pause() frames(1)
        assert(save("Flight")) frames(3)
        clear() frames(1)
        assert(load_project("Flight")) frames(30)
        assert(part(person) and part(plane), "both back")
        local st = part_state(person)
        assert(st.mounted == 1 and st.seat == plane, "seated again after loading")
        assert(part_state(plane).person_id == person)
        frames(2)
        assert(caption("Action Button") == "Get Up", caption("Action Button"))
        press("Action Button") frames(2)
        assert(part_state(plane).person_id == -1, "getting up clears the seat")
        assert(part_state(person).mounted == 0)
        local p, v = part(person).bodies[1], part(plane).bodies[1]
        assert(math.abs(p.x - v.x) < 6 and math.abs(p.y - v.y) < 4,
               "beside the airplane: " .. (p.x - v.x) .. ", " .. (p.y - v.y))
        assert(part(plane).bodies[1].y > flightY - 1, "loaded where it flew")
    )");
    ASSERT_TRUE(s) << s.error;
}

}  // namespace
}  // namespace bw
