-- A crane a player builds and works: a raised beam held in place, a crate hanging from it on a
-- rope (it stays within its length in play), and a winch screwed under the beam with a second
-- crate on its hook. On-screen buttons for the winch's Release and Retract switches, held with
-- the pointer in play, lower the crate and bring it home (the winch's antenna lights at home).
-- Then one rope of each kind, saved, cleared and loaded back, and one erased by a tap on its
-- cord. Runs headless and in a window; BW_SHOT_DIR, when set, names the folder for pictures.
local out = os.getenv("BW_SHOT_DIR")
local ui = dofile((debug.getinfo(1, "S").source:match("^@(.*/)") or "./") .. "gui_helpers.lua")
local rect, click = ui.rect, ui.click

local function shot(name)
  if out then screenshot(out .. "/" .. name) end
end
local function rope_line(a, b)
  press_at(a[1], a[2]) frames(2)
  drag_to((a[1] + b[1]) / 2, (a[2] + b[2]) / 2) frames(2)
  drag_to(b[1], b[2]) frames(2)
  release_at(b[1], b[2]) frames(2)
end
local function body(pid, i) return part(pid).bodies[i or 1] end
-- Drags an on-screen control by its grab handle to a point of the screen (pixels).
local function place_control(name, x, y)
  local g = rect("Control Grab " .. name)
  pointer_down(g.x, g.y) frames(1)
  for i = 1, 5 do pointer_move(g.x + (x - g.x) * i / 5, g.y + (y - g.y) * i / 5) frames(1) end
  pointer_up(x, y) frames(2)
end
-- Holds an on-screen button with the pointer until `done()` or `limit` frames.
local function hold(name, limit, done)
  local r = rect("Control " .. name)
  pointer_down(r.x, r.y)
  local n = 0
  repeat frames(1) n = n + 1 until n >= limit or (done and done())
  pointer_up(r.x, r.y) frames(1)
  return n
end

-- Built in the air above the ground the game opens on.
frames(3)
local X, Y = camera().x, camera().y

-- The crane's arm: a long metal beam that stays where it is put.
local arm = add_part(4, X, Y + 4)
set_setting(arm, "Fixed Position", 1)
set_setting(arm, "Fixed Rotation", 1)
-- A crate hanging on a rope from the arm's left end.
local crateA = add_part(14, X - 3, Y + 1.5)
frames(2)
tool("rope", "rope")
rope_line({X - 3, Y + 4}, {X - 3, Y + 1.6})
assert(#ropes() == 1 and ropes()[1].built, "the crate's rope was not tied")
local hang = ropes()[1].length

-- The winch screwed under the arm's right end, a crate on a rope from its hook.
local winch = add_part(75, X + 2.5, Y + 3.6)
frames(2)
-- Two screws, so it hangs straight.
tool("joint", "screw")
tap(X + 2.1, Y + 3.82)
tap(X + 2.9, Y + 3.82)
assert(#joints() == 2 and joints()[2].pairs[1].hinge, "the winch is not screwed to the arm")
local hook = body(winch, 2)
local crateB = add_part(14, X + 2.5, Y + 1.6)
frames(2)
tool("rope", "rope")
rope_line({hook.x, hook.y - 0.05}, {X + 2.5, Y + 1.7})
assert(#ropes() == 2 and ropes()[2].built, "the hook's rope was not tied")
assert(antennas(winch)[1].sendOn, "a new winch's hook is not home")
tool("move")

-- Each button is put aside before the next comes, so their handles never overlap.
local view = controls_view()
add_control(winch, "Release Winch", "button")
place_control(winch .. " Release Winch", view.width * 0.85, view.height * 0.5)
add_control(winch, "Retract Winch", "button")
place_control(winch .. " Retract Winch", view.width * 0.85, view.height * 0.35)
shot("crane_built.png")

click("Play Button")
frames(60)
local r = ropes()[1]
assert(r.distance <= hang + 0.05, "the crate hangs beyond its rope: " .. r.distance .. " > " .. hang)
assert(body(crateA).y < Y + 4 and body(crateA).y > Y + 4 - hang - 1, "the crate fell off its rope")
local top = body(crateB).y

-- Release held: the rope pays out and the crate goes down.
hold(winch .. " Release Winch", 120)
frames(40)
local lowered = body(crateB).y
assert(part_state(winch).length > 1.5, "the winch paid out nothing")
assert(lowered < top - 1, "the crate did not go down: " .. lowered .. " from " .. top)
assert(not antennas(winch)[1].sendOn, "the antenna shows home with the hook down")
assert(ropes()[1].distance <= hang + 0.05, "the first crate slipped its rope")
shot("crane_lowered.png")

-- Retract held until the antenna lights: the hook is home and the crate back up.
local took = hold(winch .. " Retract Winch", 600, function() return antennas(winch)[1].sendOn end)
assert(antennas(winch)[1].sendOn, "the hook never came home")
frames(20)
assert(math.abs(body(crateB).y - top) < 0.3, "the crate is not back up: " .. body(crateB).y)
log("the winch brought the crate home in " .. took .. " frames")
shot("crane_home.png")
click("Pause Button")
frames(2)

-- One rope of each kind between pairs of beams, saved, cleared and loaded.
clear()
frames(2)
local kinds = {"rope", "chain", "elastic", "bar", "spring"}
for i, kind in ipairs(kinds) do
  local x = X - 5 + (i - 1) * 2.5
  local a = add_part(2, x, Y + 4)
  set_setting(a, "Fixed Position", 1)
  add_part(3, x, Y + 1)
  frames(2)
  tool("rope", kind)
  rope_line({x, Y + 4}, {x, Y + 1})
end
tool("move")
local made = ropes()
assert(#made == 5, "not five ropes: " .. #made)
for i, kind in ipairs(kinds) do
  assert(made[i].type == kind and made[i].built, kind .. " rope missing or unbuilt")
  assert(math.abs(made[i].length - 3) < 0.05, kind .. " rope is " .. made[i].length .. " long")
end
camera{x = X, y = Y + 2.5, zoom = 4}
frames(2)
shot("five_kinds.png")

assert(save("Five Ropes"))
frames(3)
alert_ack()
clear()
frames(2)
assert(#ropes() == 0, "clearing left a rope")
assert(load_project("Five Ropes"))
frames(20)
local back = ropes()
assert(#back == 5, "the project came back with " .. #back .. " ropes")
for i, kind in ipairs(kinds) do
  local found = false
  for _, b in ipairs(back) do
    if b.type == kind and b.built and math.abs(b.length - made[i].length) < 1e-3 then found = true end
  end
  assert(found, "the " .. kind .. " did not come back")
end
shot("five_kinds_loaded.png")

-- The erase tool ends the rope whose cord it touches, and only that one.
tool("erase")
tap(X - 5 + 3 * 2.5, Y + 2.5)
frames(2)
assert(#ropes() == 4, "erasing the bar's cord left " .. #ropes() .. " ropes")
for _, b in ipairs(ropes()) do assert(b.type ~= "bar", "the bar survived its erasing") end
assert(#parts() == 10, "erasing a cord took a part with it")
log("the crane story ran through its controls")
