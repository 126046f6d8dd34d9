-- A switch driven through the controls a player sees: a switch part placed on a beam from the
-- library, a toggle added from its settings panel and dragged to the upper right, play (the
-- build panels go, the controls view comes), the toggle pressed (lever and lamp on), pause and a
-- tap on the lever (off, and the toggle's picture follows), then saved, cleared and loaded: the
-- toggle is back where it was, in the same state. Runs headless and in a window; BW_SHOT_DIR,
-- when set, names the folder for the pictures.
local out = os.getenv("BW_SHOT_DIR")
local ui = dofile((debug.getinfo(1, "S").source:match("^@(.*/)") or "./") .. "gui_helpers.lua")
local rect, click = ui.rect, ui.click

local function shot(name)
  if out then screenshot(out .. "/" .. name) end
end
local function has(list, name)
  for _, v in ipairs(list) do if v == name then return true end end
  return false
end
local function near(a, b, what)
  if math.abs(a - b) > 0.02 then error(what .. ": " .. a .. " is not " .. b) end
end
-- The world point of the lever: the switch's pivot sits 0.1 right of the part's centre.
local function lever(pid)
  local b = part(pid).bodies[1]
  local r = math.rad(b.rotation)
  return b.x + 0.1 * math.cos(r), b.y + 0.1 * math.sin(r)
end
-- One part from the library, placed by a tap at a world point; returns its pid.
local function place(category, name, x, y)
  local before = #parts()
  click("Parts Button")
  click("Category " .. category)
  click("Part " .. name)
  tap(x, y)
  local ps = parts()
  if #ps ~= before + 1 then error(name .. " was not placed") end
  return ps[#ps].pid
end

frames(5)
local cam = camera()
local beam = place("Simple Objects", "Metal Beam", cam.x, cam.y)
local sw = place("Switches", "Switch", cam.x, cam.y + 0.55)
assert(part(sw).name == "Switch" and #switches(sw) == 1 and #antennas(sw) == 1, "not a switch part")
assert(not switches(sw)[1].on, "a new switch shows on")

-- Its settings panel (a tap on the plate, left of the lever) adds a toggle.
local b = part(sw).bodies[1]
tap(b.x - 0.38, b.y)
click("Settings Add Toggle")
local c = controls()
assert(#c == 1 and c[1].kind == "toggle" and c[1].part == sw and c[1].grab, "no toggle with a handle")
local name = "Control " .. sw .. " Control Switch"
rect(name)
tap(cam.x - 3, cam.y + 3)  -- a tap on nothing closes the settings panel
assert(selected() == nil, "the settings panel stayed open")

-- Dragged by its handle to the upper right; the world stays where it is meanwhile.
local view = controls_view()
local g = rect("Control Grab " .. sw .. " Control Switch")
local tx, ty = view.width * 0.78, view.height * 0.72
local camBefore, beamBefore = camera(), part(beam).bodies[1]
pointer_down(g.x, g.y) frames(1)
for i = 1, 6 do
  pointer_move(g.x + (tx - g.x) * i / 6, g.y + (ty - g.y) * i / 6) frames(1)
end
pointer_up(tx, ty) frames(2)
local a = controls()[1].anchor
assert(a.x > 0.5 and a.y > 0.5, "the toggle is not in the upper right: " .. a.x .. ", " .. a.y)
-- (The view still settles from its last key pan by a hair; a pan by the drag would be units.)
local moved = math.abs(camera().x - camBefore.x) + math.abs(camera().y - camBefore.y)
assert(moved < 0.05, "the drag moved the camera by " .. moved)
assert(part(beam).bodies[1].x == beamBefore.x and part(beam).bodies[1].y == beamBefore.y, "the drag moved a part")
assert(selected() ~= beam, "the drag grabbed the beam")

-- Play: the build panels go and the controls view shows, without the handle.
click("Play Button")
frames(2)
assert(not has(windows(), "Tool Bar"), "the tool bar is still shown in play")
assert(controls_view().view and controls_view().mode == "CustomControls", "no controls view in play")
assert(not controls()[1].grab, "the handle shows in play")
click(name)
frames(2)
assert(switches(sw)[1].on and switches(sw)[1].value == 1, "the toggle did not turn the lever on")
assert(controls()[1].picture_on, "the toggle does not show on")
assert(antennas(sw)[1].sendOn, "the switch's output is off")
shot("switch_on.png")

-- Paused, a tap on the lever turns it off, and the toggle's picture follows.
click("Pause Button")
frames(2)
assert(has(windows(), "Tool Bar") and not controls_view().view, "pausing kept the controls view")
local lx, ly = lever(sw)
tap(lx, ly)
assert(not switches(sw)[1].on and switches(sw)[1].value == 0, "the tap did not turn the lever off")
assert(not controls()[1].picture_on, "the toggle still shows on")
assert(selected() == nil, "the tap on the lever grabbed its part")
local anchor = controls()[1].anchor

-- Saved, cleared and loaded: the toggle is back in place and state.
assert(save("Switch Story"))
frames(3)
alert_ack()
clear()
frames(2)
assert(#controls() == 0, "clearing left a control")
assert(load_project("Switch Story"))
frames(30)
c = controls()
assert(#c == 1 and c[1].kind == "toggle", "the toggle did not come back")
near(c[1].anchor.x, anchor.x, "anchor x")
near(c[1].anchor.y, anchor.y, "anchor y")
assert(c[1].value == 0 and not c[1].picture_on, "the toggle came back on")
rect("Control " .. c[1].part .. " Control Switch")
assert(controls()[1].on_screen, "the loaded toggle is not drawn")
shot("switch_loaded.png")
log("the switch story ran through its controls")
