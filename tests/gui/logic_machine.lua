-- A machine wired by hand in the logic editor: a pressure switch, a delay and a winch placed in
-- the world, the editor opened from the pressure switch's settings panel (which gives it a box),
-- the other two parts added through its finder, a gate added and made an OR, the boxes laid out
-- by their titles, and the lines drawn by dragging each output to an input. Playing, a
-- crate falls on the plate: the signal runs through the delay and the gate to the winch's
-- "Retract Winch", and the lines light up. BW_SHOT_DIR, when set, names the folder for the
-- pictures.
local ui = dofile((debug.getinfo(1, "S").source:match("^@(.*/)") or "./") .. "gui_helpers.lua")
local rect, click, shot = ui.rect, ui.click, ui.shot

local function box_of(id)
  for _, b in ipairs(logic_view().boxes) do if b.id == id then return b end end
  error("no box for " .. id)
end
-- Draws a line from output `op` of `out` to input `ip` of `inp` with the pointer.
local function drag(out, op, inp, ip)
  local o = rect("Logic Output " .. out .. " " .. op)
  local i = rect("Logic Input " .. inp .. " " .. ip)
  pointer_down(o.x, o.y) frames(1)
  for k = 1, 3 do pointer_move(o.x + (i.x - o.x) * k / 3, o.y + (i.y - o.y) * k / 3) frames(1) end
  assert(logic_view().connecting, "no line follows the pointer")
  pointer_up(i.x, i.y) frames(3)
  assert(not logic_view().connecting, "the drawn line stayed")
end

-- Moves a box by its title with the pointer, (dx, dy) pixels (y up).
local function move(id, dx, dy)
  local t = rect("Logic Box " .. id)
  local before = box_of(id)
  pointer_down(t.x, t.y) frames(1)
  for k = 1, 3 do pointer_move(t.x + dx * k / 3, t.y + dy * k / 3) frames(1) end
  pointer_up(t.x + dx, t.y + dy) frames(3)
  local after = box_of(id)
  if math.abs(after.left - before.left - dx) > 1 or math.abs(after.bottom - before.bottom - dy) > 1 then
    error("box " .. id .. " moved by " .. (after.left - before.left) .. ", " .. (after.bottom - before.bottom))
  end
end

frames(5)
local cam = camera()
local plate = add_part(80, cam.x - 3, cam.y - 1)
local delay = add_part(78, cam.x - 1, cam.y - 1)
local winch = add_part(75, cam.x + 2, cam.y)
local crate = add_part(14, cam.x - 3, cam.y + 1.5)
assert(set_setting(delay, "Delay Time", 0.3))
frames(3)

-- A tap on the pressure switch opens its settings panel, whose "Logic" opens the editor.
local pb = part(plate).bodies[1]
tap(pb.x, pb.y) frames(2)  -- the panel takes its place
assert(selected() == plate, "the tap did not pick the pressure switch")
click("Part Logic")
assert(logic_view().shown, "the settings panel did not open the editor")
box_of(plate)
for _, p in ipairs({{delay, "Delay"}, {winch, "Winch"}}) do
  click("Logic Add Part")
  assert(logic_view().finder, "the finder did not open")
  click("Finder Row " .. p[2])
  assert(not logic_view().finder, "the finder stayed open")
  box_of(p[1])
end
click("Logic Add Gate")
local gate
for _, b in ipairs(logic_view().boxes) do if b.gate then gate = b.id end end
assert(gate, "no gate box")
-- No two boxes sit on one spot.
local seen = {}
for _, b in ipairs(logic_view().boxes) do
  local key = math.floor(b.left) .. "," .. math.floor(b.bottom)
  assert(not seen[key], "two boxes at " .. key)
  seen[key] = true
end
click("Logic Gate " .. gate .. " OR")
assert(box_of(gate).type == "OR", "the gate is not an OR")

-- Laid out left to right: the winch goes down to the right, the gate takes its place.
local w, g = box_of(winch), box_of(gate)
move(winch, g.left - w.left, -220)
move(gate, w.left - g.left, 0)

drag(plate, 0, delay, 0)
drag(delay, 0, gate, 0)
drag(gate, 0, winch, 1)
-- The same drag again adds nothing.
drag(plate, 0, delay, 0)
local l = logic()
assert(#l.connections == 3, "connections: " .. #l.connections)
local types = {}
for _, c in ipairs(l.connections) do types[#types + 1] = c.type end
assert(table.concat(types, " ") == "PartToPart PartToAndOr AndOrToPart", table.concat(types, " "))
for _, line in ipairs(logic_view().lines) do
  assert(line.drawn and not line.on, "a line is not drawn between its handles, or on")
end
shot("logic_wired.png")

-- The wheel over the area zooms out and back in, never past 4.
local area = rect("Logic Area")
pointer_move(area.x, area.y)
wheel(-50) frames(12)
assert(math.abs(logic_view().scale - 4) < 1e-3, "the wheel zoomed to " .. logic_view().scale)
wheel(30) frames(12)
assert(math.abs(logic_view().scale - 1) < 1e-3, "the wheel zoomed back to " .. logic_view().scale)
-- Pressing the empty area hides the delete buttons; holding a box shows its own again.
local corner = box_of(plate)
pointer_down(area.left + 20, area.bottom + 20) pointer_up(area.left + 20, area.bottom + 20) frames(3)
for _, b in ipairs(logic_view().boxes) do assert(not b.delete, "a box kept its delete button") end
for _, line in ipairs(logic_view().lines) do assert(not line.delete, "a line kept its delete button") end
assert(control_rect("Logic Remove " .. plate) == nil, "a hidden delete button is on screen")
assert(box_of(plate).left == corner.left, "pressing the area moved the view")

-- Play: the crate lands on the plate, the delay passes, the winch is told to reel in.
click("Logic Close")
click("Play Button")
local on = false
for _ = 1, 60 do
  frames(5)
  if switches(winch)[2].on then on = true break end
end
assert(on, "the winch was never told to reel in")
assert(part_state(plate).pressed == 1, "the plate is not pressed")
click("Menu Button")
click("Logic Button")
frames(3)
local v = logic_view()
assert(#v.lines == 3, "lines: " .. #v.lines)
for _, line in ipairs(v.lines) do assert(line.on, "a line carrying the signal is not lit") end
assert(box_of(gate).on, "the gate is off")
shot("logic_lit.png")
log("the logic machine ran")
