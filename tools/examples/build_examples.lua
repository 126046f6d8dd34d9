-- Builds the shipped example projects with the game's own editor verbs and saves each as a
-- project; tools/examples/build_examples.sh copies them into data/Examples/Files (the prepared
-- projects of the tutorials, named "Tutorial ...", into data/TutorialSaves).
--   boxwright --headless --data-dir DIR --script tools/examples/build_examples.lua
local function rope_line(a, b)
  press_at(a[1], a[2]) frames(2)
  drag_to((a[1] + b[1]) / 2, (a[2] + b[2]) / 2) frames(2)
  drag_to(b[1], b[2]) frames(2)
  release_at(b[1], b[2]) frames(2)
end
local function held(pid)
  set_setting(pid, "Fixed Position", 1)
  set_setting(pid, "Fixed Rotation", 1)
  return pid
end
local function fresh(x, y)
  clear() frames(20)
  camera{x = x, y = y, zoom = 5} frames(2)
end
local function keep(name)
  tool("move")
  -- The editor's notices fade first, so the project's picture shows the machine alone.
  frames(240)
  assert(save(name), "could not save " .. name)
  frames(5)
  -- "File Saved!" would keep the next example's taps off the world.
  if alert() then alert_ack() frames(3) end
end

-- Drags an on-screen control by its handle off the machine, to a fraction (fx, fy) of the
-- screen's pixels (0.82, 0.8 when not given).
local function aside(grab, fx, fy)
  frames(2)
  local h = control_rect(grab)
  assert(h, grab .. " is not on screen")
  local view = controls_view()
  local x, y = view.width * (fx or 0.82), view.height * (fy or 0.8)
  pointer_down(h.x, h.y) frames(1)
  pointer_move(x, y) frames(1)
  pointer_up(x, y) frames(2)
end

frames(3)
local X = camera().x

-- A car: a beam on two wheels, its engine belted to the rear wheel and switched on.
do
  local g = math.max(ground_height(X - 0.3), ground_height(X + 3.3)) + 1.2
  fresh(X + 1.5, g + 2)
  local y = g
  add_part(0, X + 1.5, y)
  local rear = add_part(19, X - 0.3, y)
  add_part(19, X + 3.3, y)
  local engine = add_part(27, X + 1.5, y + 0.5)
  frames(2)
  tool("joint", "wheel") tap(X - 0.3, y) tap(X + 3.3, y)
  tool("joint", "screw") tap(X + 1.5, y + 0.15)
  tool("move")
  press_at(X + 2.5, y + 0.5) frames(2)
  drag_to(X + 0.5, y - 0.4) frames(2)
  drag_to(X - 0.3, y - 0.5) frames(2)
  release_at(X - 0.3, y - 0.5) frames(2)
  assert(part_state(engine).driven == rear, "the engine is not belted to the rear wheel")
  set_setting(engine, "Engine Power", 300)
  -- The controls tutorial starts from here: the player gives the engine its on-screen button.
  keep("Tutorial Engine Cart")
  tap(X + 1.5 - 0.42, y + 0.4)
  assert(part(engine).settings["Forward Control Switch"] == 1, "the engine's switch is off")
  keep("Car")
end

-- A rocket of two stages: the lower one burns first and lets go when it is spent.
do
  local g = ground_height(X)
  fresh(X, g + 3)
  local lower = add_part(30, X, g + 1.2)
  local upper = add_part(30, X, g + 2.7)
  frames(2)
  set_setting(lower, "Burn Time", 4)
  set_setting(lower, "Kill Joints On Empty", 1)
  set_setting(upper, "Burn Time", 8)
  tool("joint", "screw") tap(X, g + 1.95)
  tool("move")
  tap(X, g + 1.2 + 0.51)
  tap(X, g + 2.7 + 0.51)
  assert(part_state(lower).ignited == 1 and part_state(upper).ignited == 1, "a stage is not lit")
  keep("Two Stage Rocket")
end

-- Balloons screwed to a crate carry it up into the sky.
do
  local g = ground_height(X)
  fresh(X, g + 3)
  local y = g + 0.6
  add_part(14, X, y)
  add_part(34, X - 0.3, y + 0.8)
  add_part(34, X + 0.3, y + 0.8)
  frames(2)
  tool("joint", "screw") tap(X - 0.3, y + 0.42) tap(X + 0.3, y + 0.42)
  assert(#joints() == 2, "the balloons are not screwed to the crate: " .. #joints() .. " joints, " .. #parts() .. " parts")
  keep("Balloon Lift")
end

-- A crane: a held arm, a winch screwed under it with a crate on its hook, worked in play through
-- on-screen Release and Retract buttons.
do
  local Y = ground_height(X) + 2
  fresh(X, Y + 2)
  local arm = held(add_part(4, X, Y + 4))
  local winch = add_part(75, X + 2.5, Y + 3.6)
  frames(2)
  tool("joint", "screw") tap(X + 2.1, Y + 3.82) tap(X + 2.9, Y + 3.82)
  local hook = part(winch).bodies[2]
  add_part(14, X + 2.5, Y + 1.6)
  frames(2)
  tool("rope", "rope")
  rope_line({hook.x, hook.y - 0.05}, {X + 2.5, Y + 1.7})
  assert(#ropes() == 1, "the hook's rope was not tied")
  add_control(winch, "Release Winch", "button")
  aside("Control Grab " .. winch .. " Release Winch", 0.62, 0.8)
  add_control(winch, "Retract Winch", "button")
  aside("Control Grab " .. winch .. " Retract Winch", 0.82, 0.8)
  keep("Crane With Winch")
end

-- A chain reaction: a crate falls onto a pressure switch, which after a delay and through an
-- OR gate releases a winch that lowers a second crate.
do
  local Y = ground_height(X) + 6
  fresh(X, Y)
  local winch = held(add_part(75, X + 4, Y))
  local plate = held(add_part(80, X - 2, Y))
  local delay = held(add_part(78, X - 5, Y + 3))
  local lever = held(add_part(76, X - 8, Y + 3))
  add_part(14, X - 2, Y + 2.5)
  frames(2)
  local hook = part(winch).bodies[2]
  add_part(14, X + 4, Y - 2)
  frames(2)
  tool("rope", "rope")
  rope_line({hook.x, hook.y - 0.05}, {X + 4, Y - 1.9})
  set_setting(delay, "Delay Time", 1)
  local gate = logic_add_gate()
  logic_gate_type(gate, "OR")
  assert(logic_connect(plate, 0, delay, 0))
  assert(logic_connect(delay, 0, gate, 0))
  assert(logic_connect(lever, 0, gate, 1))
  assert(logic_connect(gate, 0, winch, 0))
  keep("Chain Reaction")
  keep("Tutorial Logic Machine")
end

-- A tank: a long beam on three wheels, its engine belted to the rear wheel, and a cannon on
-- top fired from an on-screen button.
do
  local g = -1e9
  for dx = -3, 6 do g = math.max(g, ground_height(X + dx)) end
  local y = g + 1.2
  fresh(X + 1.5, y + 2)
  add_part(4, X + 1.5, y)
  local rear = add_part(19, X - 2, y)
  add_part(19, X + 1.5, y)
  add_part(19, X + 5, y)
  local engine = add_part(27, X - 0.5, y + 0.5)
  local cannon = add_part(56, X + 3.5, y + 0.35)
  frames(2)
  tool("joint", "wheel") tap(X - 2, y) tap(X + 1.5, y) tap(X + 5, y)
  tool("joint", "screw") tap(X - 0.5, y + 0.15) tap(X + 3.5, y + 0.18)
  assert(#joints() == 5, "the tank has " .. #joints() .. " joints")
  tool("move")
  press_at(X + 0.5, y + 0.5) frames(2)
  drag_to(X - 1.2, y - 0.4) frames(2)
  drag_to(X - 2, y - 0.5) frames(2)
  release_at(X - 2, y - 0.5) frames(2)
  assert(part_state(engine).driven == rear, "the tank's engine is not belted to its rear wheel")
  set_setting(engine, "Engine Power", 400)
  set_setting(engine, "Forward Control Switch", 1)
  add_control(cannon, "Control Switch", "button")
  keep("Tank")
end

-- A catapult: a long arm turning on a fixed block, a big stone counterweight on its short end
-- and a crate on its long end; in play the stone drops and the arm flings the crate.
do
  local g = -1e9
  for dx = -3, 7 do g = math.max(g, ground_height(X + dx)) end
  local y = g + 2.6
  fresh(X + 2, y + 1)
  held(add_part(9, X, y))
  add_part(5, X + 2, y)
  local stone = add_part(11, X - 1.6, y)
  add_part(10, X + 5.4, y + 0.75)
  frames(2)
  set_setting(stone, "Length", 2.4)
  set_setting(stone, "Thickness", 2.4)
  frames(2)
  tool("joint", "wheel") tap(X, y)
  tool("joint", "screw") tap(X - 1.6, y)
  assert(#joints() == 2, "the catapult has " .. #joints() .. " joints")
  keep("Catapult")
end

-- A hover car: a frame on two wheels with thrusters under its ends, switched through the logic
-- by an altitude sensor, so it rises off the ground and holds at hover height.
do
  local g = -1e9
  for dx = -3, 4 do g = math.max(g, ground_height(X + dx)) end
  local y = g + 1.2
  fresh(X, y + 2)
  add_part(1, X, y)
  local left = add_part(29, X - 1.6, y - 0.2)
  local right = add_part(29, X + 1.6, y - 0.2)
  local sensor = add_part(82, X, y + 0.3)
  frames(2)
  tool("joint", "screw") tap(X - 1.6, y + 0.2) tap(X + 1.6, y + 0.2) tap(X, y + 0.15)
  assert(#joints() == 3, "the hover car has " .. #joints() .. " joints")
  set_setting(sensor, "Sensor Mode", 1)
  set_setting(sensor, "Trigger Altitude", y + 2.5)
  assert(logic_connect(sensor, 0, left, 0))
  assert(logic_connect(sensor, 0, right, 0))
  keep("Hover Car")
end

-- A boat on the lake: a raft with a boat motor under its stern, running.
do
  local lake = nil
  camera{x = 563, y = 46, zoom = 8} frames(30)
  clear() frames(20)
  local x = 563
  fresh(x, 46)
  local raft = add_part(70, x, 45.3)
  local motor = add_part(33, x - 1.2, 44.9)
  frames(2)
  tool("joint", "screw") tap(x - 1.2, 45.15)
  assert(#joints() == 1, "the motor is not screwed to the raft")
  set_setting(motor, "Forward Control Switch", 1)
  keep("Boat")
end

-- A parachute drop: a crate high above the ground under a parachute that opens as it falls.
do
  local g = ground_height(X)
  local y = g + 60
  fresh(X, y)
  add_part(14, X, y)
  add_part(36, X, y + 0.65)
  frames(2)
  tool("joint", "screw") tap(X, y + 0.45)
  assert(#joints() == 1, "the parachute is not screwed to the crate")
  keep("Parachute Drop")
end

-- A duplicator: a crate with a rubber ball on it stands in its input; in play its lasers sweep
-- them and copies appear in its output. Its on-screen toggle scans again.
do
  local g = -1e9
  for dx = -5, 5 do g = math.max(g, ground_height(X + dx)) end
  local y = g + 0.6
  fresh(X, y + 2)
  local duplicator = held(add_part(60, X, y))
  frames(2)
  add_part(14, X - 2.5, y + 0.75)
  add_part(13, X - 2.5, y + 1.6)
  frames(2)
  set_setting(duplicator, "Control Switch", 1)
  add_control(duplicator, "Control Switch", "toggle")
  aside("Control Grab " .. duplicator .. " Control Switch")
  keep("Duplicator")
end

-- A plane with its pilot: an airplane at the start of a long fixed airstrip high over the lake
-- (where the hills in front of the world do not hide it), a person walked into it and seated as
-- a player does (in play, then paused), its engine on. In play it rolls down the strip, takes
-- off and flies out over the lake.
do
  local x = X - 800
  camera{x = x, y = 50, zoom = 5} frames(30)
  local y = terrain().waterLevel + 25
  for dx = -4, 72 do assert(ground_height(x + dx) < y - 5, "the airstrip meets the ground") end
  fresh(x + 4, y + 2)
  -- Nine long beams end to end.
  for i = 0, 8 do held(add_part(4, x + 8 * i, y)) end
  frames(2)
  local top = y + 0.25
  local plane = add_part(50, x, top + 0.02)
  local pilot = add_part(47, x, top + 1.02)
  frames(2)
  play()
  local n = 0
  repeat frames(1) n = n + 1
  until (pcall(caption, "Action Button") and caption("Action Button") == "Sit Down") or n > 120
  press("Action Button") frames(2)
  pause() frames(2)
  assert(part_state(pilot).mounted == 1 and part_state(plane).person_id == pilot,
         "the pilot is not seated")
  set_setting(plane, "Control Switch", 1)
  -- Far enough out to show the plane on its strip (the camera follows the pilot).
  camera{zoom = 8} frames(2)
  keep("Plane With Pilot")
end
