// A machine wired through the logic graph, built and played through the console: a crate
// dropped on a pressure switch reaches a winch's release through a 1 s delay and an OR gate
// whose other input is a plain switch. The hook pays out a second after the crate lands, the
// switch alone releases it too, erasing the delay takes its connections and leaves the gate's
// others, and the saved machine behaves the same after loading.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Scenarios.h"

namespace bw {
namespace {

class LogicMachineScript : public ::testing::Test {
protected:
    LogicMachineScript() {
        Input::Reset();
        game.Frames(2);
    }
    ~LogicMachineScript() override { Input::Reset(); }
    void Run(const std::string& code) {
        Status s = game.Run(code);
        ASSERT_TRUE(s) << s.error;
    }

    test::GameHarness game{{.ownDataFolder = true}};
};

TEST_F(LogicMachineScript, ACrateOnThePlateReleasesTheWinchThroughTheDelay) {
    Run(R"(
camera{x = 0, y = 300, zoom = 8} frames(2)
local function held(pid)
  set_setting(pid, 'Fixed Position', 1) set_setting(pid, 'Fixed Rotation', 1)
  return pid
end
winch = held(add_part(75, 4, 300))
plate = held(add_part(80, -2, 300))
delay = held(add_part(78, -5, 303))
lever = held(add_part(76, -8, 303))
crate = add_part(14, -2, 302.5)
frames(2)
set_setting(delay, 'Delay Time', 1)
assert(switches(winch)[1].setting == 'Release Winch', 'the winch releases through switch 0')
gate = logic_add_gate()
logic_gate_type(gate, 'OR')
assert(logic_connect(plate, 0, delay, 0))
assert(logic_connect(delay, 0, gate, 0))
assert(logic_connect(lever, 0, gate, 1))
assert(logic_connect(gate, 0, winch, 0))

-- Frames from the plate's output coming on to the winch's release, and whether the rope paid out.
function experiment()
  local start = part_state(winch).length
  play()
  local pressedAt, releasedAt
  for f = 1, 300 do
    frames(1)
    if not pressedAt and part_state(plate).on == 1 then pressedAt = f end
    if pressedAt and switches(winch)[1].value == 1 then releasedAt = f break end
    assert(part_state(winch).length <= start + 1e-3, 'paid out before the release')
  end
  assert(pressedAt and releasedAt, 'the crate never released the winch')
  frames(60)
  local paid = part_state(winch).length - start
  pause()
  return releasedAt - pressedAt, paid
end
)");
    ASSERT_EQ(test::SaveProject(game, "Crate Winch"), "");
    Run(R"(
local late, paid = experiment()
assert(math.abs(late - 60) <= 3, 'released ' .. late .. ' frames after the crate landed')
assert(paid > 0.1, 'the hook did not pay out: ' .. paid)
first = late

-- The switch alone releases it as well (the crate taken away first, the delay run down).
rewind() frames(1)
tool('erase')
local c = part(crate).bodies[1]
tap(c.x, c.y) frames(2)
assert(not part(crate), 'the crate was not erased')
play() frames(90)
assert(switches(winch)[1].value == 0, 'still released with nothing on the plate')
set_setting(lever, 'Control Switch', 1) frames(3)
assert(switches(winch)[1].value == 1, 'the plain switch alone did not release')
set_setting(lever, 'Control Switch', 0) frames(3)
pause()

-- Erasing the delay (the erase tool is still chosen) takes its two connections; the gate keeps the other two.
local d = part(delay).bodies[1]
tap(d.x - 0.45, d.y) frames(2)  -- left of the lever, whose tap would switch it
assert(not part(delay), 'the delay was not erased')
tool('move')
local left = logic().connections
assert(#left == 2, #left .. ' connections left')
for _, k in ipairs(left) do
  assert(k.out ~= delay and k['in'] ~= delay, 'a connection of the delay stayed')
end
assert(left[1].out == lever and left[2].out == gate)
)");
    Run(R"(
clear() frames(1)
assert(load_project('Crate Winch')) frames(30)
assert(#logic().connections == 4 and #logic().gates == 1, 'the wiring came back')
local late, paid = experiment()
assert(math.abs(late - first) <= 2, 'loaded: released ' .. late .. ' frames after, not ' .. first)
assert(paid > 0.1)
)");
}

}  // namespace
}  // namespace bw
