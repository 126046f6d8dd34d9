// The logic graph in the whole game, through the console: wiring a switch to a thruster drives
// it in both play states, each edit is an undo step, and a saved project brings its wiring back
// (also after it was loaded and saved again).
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Scenarios.h"

namespace bw {
namespace {

// Drives the logic graph through console scripts in a running game, with the checks written as Lua
// asserts whose failure comes back as an error status. The fixture places a switch and a thruster,
// and the tests wire them directly or through a gate, then read the thruster's switch. Names set
// without local, such as sw, th and g, stay in the console between runs, so later scripts build on
// earlier ones and their order matters.
class LogicGraphScript : public ::testing::Test {
protected:
    // Input is shared by the whole process, so it is reset here and again in the destructor to
    // keep held keys from crossing between tests.
    LogicGraphScript() {
        Input::Reset();
        game.Frames(2);
        Run(R"(
camera{x = 0, y = 200, zoom = 8} frames(2)
sw = add_part(76, -2, 200)
th = add_part(29, 2, 200)
frames(2)
)");
    }
    ~LogicGraphScript() override { Input::Reset(); }
    // A failed assertion leaves only this function: the test is marked failed but goes on with its
    // next line.
    void Run(const std::string& code) {
        Status s = game.Run(code);
        ASSERT_TRUE(s) << s.error;
    }

    test::GameHarness game{{.ownDataFolder = true}};
};

TEST_F(LogicGraphScript, ASwitchWiredToAThrusterDrivesItAndEditsAreUndoSteps) {
    // Repeating a connection returns false rather than raising an error, and adds no undo step:
    // two calls, one step. The setting changes and the play in between must not put a step on top
    // either, because the single undo has to reach the connection. The field is read as c['in']
    // since in is a Lua keyword.
    Run(R"(
local steps = history().steps
assert(logic_connect(sw, 0, th, 0), 'not connected')
assert(not logic_connect(sw, 0, th, 0), 'the same connection twice')
local l = logic()
assert(#l.parts == 2 and #l.connections == 1, 'boxes for both ends, one connection')
local c = l.connections[1]
assert(c.out == sw and c.out_pos == 0 and c.in_pos == 0 and c['in'] == th)
assert(c.type == 'PartToPart' and c.sendOn == false)
assert(history().steps == steps + 1, 'one undo step')

set_setting(sw, 'Control Switch', 1) frames(2)
assert(switches(th)[1].value == 1, 'paused: the thruster switch follows')
assert(logic().connections[1].sendOn)
play() frames(3)
assert(part_state(th).on == 1, 'playing: the thruster fires')
set_setting(sw, 'Control Switch', 0) frames(3)
assert(part_state(th).on == 0 and switches(th)[1].value == 0, 'and stops with the switch')
pause()

undo() frames(1)
assert(#logic().connections == 0, 'undo takes the connection back')
redo() frames(1)
assert(#logic().connections == 1, 'redo brings it again')
)");
}

TEST_F(LogicGraphScript, GatesAndTheirVerbs) {
    // With sw on and sw2 off the AND gate gives 0 and the OR gate 1. Bad positions, unknown
    // identifiers and unknown types raise errors, while removing a missing connection just returns
    // false. Of three connections one is removed by itself and the other two go with the gate;
    // three part boxes remain, so the refused beam added none.
    Run(R"(
sw2 = add_part(76, -2, 202) frames(2)
g = logic_add_gate()
assert(math.floor(g / 100000000) == 5, 'a gate identifier')
assert(logic().gates[1].type == 'AND' and logic().gates[1].id == g)
assert(logic_connect(sw, 0, g, 0) and logic_connect(sw2, 0, g, 1) and logic_connect(g, 0, th, 0))
local types = {}
for _, c in ipairs(logic().connections) do types[#types + 1] = c.type end
assert(table.concat(types, ' ') == 'PartToAndOr PartToAndOr AndOrToPart', table.concat(types, ' '))

set_setting(sw, 'Control Switch', 1) frames(3)
assert(switches(th)[1].value == 0, 'AND with one input on')
assert(logic_gate_type(g, 'OR')) frames(3)
assert(switches(th)[1].value == 1, 'OR with one input on')
assert(logic().gates[1].type == 'OR' and logic().gates[1].on)

-- What the verbs refuse.
for _, bad in ipairs({
    function() logic_connect(sw, 1, th, 0) end,     -- the switch has one antenna
    function() logic_connect(sw, 0, th, 5) end,     -- the thruster one switch
    function() logic_connect(g, 1, th, 0) end,      -- a gate has output 0
    function() logic_connect(sw, 0, g, 2) end,      -- and inputs 0 and 1
    function() logic_connect(sw, 0, 123456789, 0) end,
    function() logic_gate_type(g, 'XOR') end,
    function() logic_gate_type(123, 'OR') end,
    function() logic_add_part(add_part(1, 5, 200)) end,  -- a beam has no signals
}) do assert(not pcall(bad), 'accepted') end

assert(logic_remove(sw, 0, g, 0) and not logic_remove(sw, 0, g, 0), 'one connection')
assert(#logic().connections == 2)
assert(logic_remove(g), 'the gate with its connections')
assert(#logic().gates == 0 and #logic().connections == 0 and #logic().parts == 3)
assert(logic_remove(sw2) and #logic().parts == 2, 'a part box')
)");
}

TEST_F(LogicGraphScript, ASavedProjectBringsItsWiringBackAfterLoadAndSaveAgain) {
    // The wiring is kept in a global so that the scripts after each load can compare against it.
    Run(R"(
sw2 = add_part(76, -2, 202) frames(2)
g = logic_add_gate()
logic_gate_type(g, 'OR')
logic_connect(sw, 0, g, 0) logic_connect(sw2, 0, g, 1) logic_connect(g, 0, th, 0)
wiring = logic()
)");
    ASSERT_EQ(test::SaveProject(game, "Wired"), "");
    // The first round loads the original save and writes the loaded world out under the second
    // name; the second round loads that copy, so anything lost in a load followed by a save shows
    // there.
    for (const char* again : {"Wired", "Wired Again"}) {
        // The world is emptied first, so the wiring found afterwards can only come from the
        // project.
        Run(std::string("clear() frames(1) assert(#logic().gates == 0, 'the clear empties it') ") +
            "assert(load_project('" + again + "')) frames(30)");
        // Connections are compared index by index, so their order must survive as well. The old
        // identifiers are used unchanged, which requires parts and gate to keep them. The switch
        // is turned off again at the end, so the next save starts from the same state.
        Run(R"(
local now = logic()
assert(#now.parts == #wiring.parts and #now.gates == 1 and #now.connections == 3)
for i, c in ipairs(wiring.connections) do
  local d = now.connections[i]
  assert(d.out == c.out and d['in'] == c['in'] and d.type == c.type, 'connection ' .. i)
end
assert(now.gates[1].id == g and now.gates[1].type == 'OR')
set_setting(sw2, 'Control Switch', 1) frames(3)
assert(switches(th)[1].value == 1, 'the loaded wiring drives the thruster')
set_setting(sw2, 'Control Switch', 0) frames(3)
)");
        if (std::string(again) == "Wired") {
            ASSERT_EQ(test::SaveProject(game, "Wired Again"), "");
        }
    }
}

}  // namespace
}  // namespace bw
