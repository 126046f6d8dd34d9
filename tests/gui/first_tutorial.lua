-- The first tutorial, opened from the menu's help window and completed with the pointer alone:
-- every press lands on the control the spotlight shows (inside its hole), every tap on the
-- world is a step without a spotlight, and the cart's name is typed into the save panel's
-- field. BW_SHOT_DIR, when set, names the folder for a picture of every step.
local ui = dofile((debug.getinfo(1, "S").source:match("^@(.*/)") or "./") .. "gui_helpers.lua")
local rect, click, shot = ui.rect, ui.click, ui.shot

local shots = 0
local function picture()
  shots = shots + 1
  shot(string.format("step%02d.png", shots))
end

local function at(step)
  local t = tutorial()
  assert(t, "no tutorial runs")
  if t.step ~= step then
    error("at step " .. t.step .. " (" .. t.waiting_for .. "), expected step " .. step, 2)
  end
  return t
end

local function inside(r, h)
  return h and r.x > h.left and r.x < h.left + h.width and r.y > h.bottom and
         r.y < h.bottom + h.height
end

-- With a target, the spotlight open over it (it glides there); a few frames of the texts'
-- fading in either way.
local function settle(step, target)
  frames(12)
  for _ = 1, 60 do
    local t = at(step)
    if not target or (t.darkened and inside(rect(t.target), t.hole)) then return t end
    frames(1)
  end
  return at(step)
end

-- The spotlighted control, once the spotlight has reached it, pressed at its centre.
local function press_spotlight(step)
  local t = settle(step, true)
  assert(t.darkened and t.hole, "step " .. step .. " shows no spotlight")
  local r = rect(t.target)
  assert(inside(r, t.hole), t.target .. " is not inside the spotlight")
  picture()
  pointer_down(r.x, r.y) frames(1)
  pointer_up(r.x, r.y) frames(3)
end

-- A tap on the world where the step shows no spotlight.
local function tap_world(step, x, y)
  local t = settle(step, false)
  assert(not t.darkened, "step " .. step .. " darkens the world it asks to tap")
  picture()
  tap(x, y)
  frames(3)
end

frames(5)
click("Menu Button")
click("Help Button")
click("Tutorial Your First Cart")
frames(3)
assert(tutorial().name == "Your First Cart", "the help row started another tutorial")

-- Where the cart goes: the wheels' centres 3.2 apart, the beam between them at their height.
local cam = camera()
local x0 = cam.x
local y0 = math.max(ground_height(x0 - 1.6), ground_height(x0), ground_height(x0 + 1.6)) + 1.6

press_spotlight(1)   -- Parts
press_spotlight(2)   -- Wheels
press_spotlight(3)   -- Wheel
tap_world(4, x0 - 1.6, y0)
press_spotlight(5)
press_spotlight(6)
press_spotlight(7)
tap_world(8, x0 + 1.6, y0)
press_spotlight(9)   -- collide mode
press_spotlight(10)  -- overlap
press_spotlight(11)
press_spotlight(12)  -- the library's first button
press_spotlight(13)  -- its second button
tap_world(14, x0, y0)
assert(#parts() == 3, "the cart has " .. #parts() .. " parts")
press_spotlight(15)  -- joint tool
press_spotlight(16)  -- wheel joint
-- The wheels' middles, where the beam covers them.
local ps = parts()
local function body(i) return part(ps[i].pid).bodies[1] end
tap_world(17, body(1).x, body(1).y)
tap_world(18, body(2).x, body(2).y)
assert(#joints() == 2, "the cart has " .. #joints() .. " joints")
press_spotlight(19)  -- play
frames(60)
picture()
press_spotlight(20)  -- rewind
press_spotlight(21)  -- menu
press_spotlight(22)  -- save
local t = settle(23, true)
assert(t.darkened, "the save step shows no spotlight")
picture()
local field = rect("Save Name Field")
pointer_down(field.x, field.y) frames(1) pointer_up(field.x, field.y) frames(2)
type_text("My First Cart") frames(3)
-- The spotlight opens over the whole panel, its Save button included.
local save = rect("Save Panel Save")
for _ = 1, 60 do
  if inside(save, tutorial().hole) then break end
  frames(1)
end
assert(inside(save, tutorial().hole), "the save button is not inside the spotlight")
pointer_down(save.x, save.y) frames(1) pointer_up(save.x, save.y) frames(5)

-- The save tells "File Saved!"; the overlay waits behind the alert until it is acknowledged.
frames(5)
if alert() then click("Acknowledge") end
t = tutorial()
assert(t and t.finished and t.heading == "Tutorial Complete!", "the tutorial did not finish")
for _ = 1, 90 do if tutorial().faded then break end frames(1) end
picture()
