-- The pushing parts as a player sees them in the window: an engine placed from the library and
-- belted to a wheel with the pointer, a rocket, a jet, a thruster, a fan and a parachute, each
-- switched on by a tap on its lever, then a moment of play: flames and smoke, the fan's wind, the
-- open canopy. BW_SHOT_DIR, when set, names the folder for the pictures.
local ui = dofile((debug.getinfo(1, "S").source:match("^@(.*/)") or "./") .. "gui_helpers.lua")
local place, shot = ui.place, ui.shot

frames(5)
local cam = camera()
local x, y = cam.x, cam.y
local beam = place("Simple Objects", "Metal Beam", x - 6, y - 2)
set_setting(beam, "Fixed Position", 1)
set_setting(beam, "Fixed Rotation", 1)
local wheel = place("Wheels", "Wheel", x - 8.5, y)
set_setting(wheel, "Fixed Position", 1)
local engine = place("Propulsion", "Engine", x - 5.5, y)
set_setting(engine, "Fixed Position", 1)
set_setting(engine, "Fixed Rotation", 1)
-- The belt, drawn from the pulley's hub to the wheel with the pointer.
press_at(x - 4.5, y) frames(2)
drag_to(x - 6.5, y + 0.5) frames(2)
drag_to(x - 8.5, y) frames(2)
release_at(x - 8.5, y) frames(2)
assert(part_state(engine).driven == wheel, "the belt is not on the wheel")
tap(x - 5.5 - 0.42, y - 0.1)  -- forward
assert(part(engine).settings["Forward Control Switch"] == 1, "the engine's switch is off")

local rocket = place("Propulsion", "Rocket", x - 1.5, y - 1)
set_setting(rocket, "Fixed Position", 1)
set_setting(rocket, "Burn Time", 60)
tap(x - 1.5, y - 1 + 0.51)
local jet = place("Propulsion", "Jet Engine", x + 0.5, y - 1)
set_setting(jet, "Fixed Position", 1)
tap(x + 0.5, y - 1 + 0.25)
local thruster = place("Propulsion", "Thruster", x + 2.2, y - 1)
set_setting(thruster, "Fixed Position", 1)
tap(x + 2.2, y - 1 + 0.2)
local fan = place("Propulsion", "Fan", x + 4.5, y - 1)
set_setting(fan, "Fixed Position", 1)
set_setting(fan, "Fixed Rotation", 1)
tap(x + 4.5, y - 1 + 0.38)
local chute = place("Propulsion", "Parachute", x + 2, y + 5)
tap(x + 8, y + 4)  -- a tap on nothing closes any panel
shot("propulsion_paused.png")

ui.click("Play Button")
frames(25)
-- Opened once it falls: at rest it would fold at once.
local c = part(chute).bodies[1]
tap(c.x, c.y - 0.05)
assert(part(chute).settings["Control Switch"] == 1, "the parachute's switch is off")
frames(15)
shot("propulsion_playing.png")
assert(part_state(rocket).ignited == 1 and part_state(rocket).flame == 1, "no rocket flame")
assert(part_state(jet).force > 0 and part_state(jet).flame > 0, "the jet does not push")
assert(part_state(thruster).force > 0, "the thruster does not push")
assert(part_state(fan).direction == 1, "the fan does not blow")
assert(part_state(chute).deployed == 1, "the parachute is not open")
assert(part_state(engine).torque < 0 and part_state(engine).belt == 1, "the engine does not drive")
quit(0)
