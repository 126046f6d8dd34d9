-- The motor parts as a player meets them in the window: a cart of a beam and two wheels placed
-- from the library and joined as wheels, a motor controller placed beside it whose "Select
-- Motors" row opens the joint selector, both wheel joints ticked with the pointer, its switch
-- tapped on; in play the cart drives off. Then a piston with a crate on its head, its distance
-- set by a slider controller wired to its handle with the pointer, switched on by a tap on its
-- lever in play, lifts the crate on its rod. BW_SHOT_DIR, when set, names the
-- folder for the pictures.
local ui = dofile((debug.getinfo(1, "S").source:match("^@(.*/)") or "./") .. "gui_helpers.lua")
local rect, click, place, shot = ui.rect, ui.click, ui.place, ui.shot

frames(5)
camera{zoom = 7}
frames(2)
local cam = camera()
local X, Y = cam.x, cam.y

-- The cart, resting in the air until play; its wheels joined where they sit.
-- The wheels first: a tap on a part already there would open it instead of placing.
place("Wheels", "Wheel", X - 4.8, Y)
place("Wheels", "Wheel", X - 1.2, Y)
local beam = place("Simple Objects", "Metal Beam", X - 3, Y)
click("Joint Tool")
click("Wheel Joint")
tap(X - 4.8, Y) tap(X - 1.2, Y)
assert(#joints() == 2, "the wheels were not joined")
click("Move Tool")

-- The motor controller, held where it is put.
local mc = place("Motors", "Motor Controller", X + 2, Y + 3)
set_setting(mc, "Fixed Position", 1)
set_setting(mc, "Fixed Rotation", 1)
tap(X + 2 + 0.25, Y + 3)  -- on its case, beside the lever
assert(selected() == mc, "the tap did not open the controller's panel")
click("Part Settings List")
rect("Settings List")
frames(2)
click("Row Select Motors Choose Joints")
rect("Joint Selector")
frames(10)
for _, j in ipairs(joints()) do click("Joint " .. j.id) end
shot("motors_selector.png")
click("Joint Selector Close")
frames(10)
local listed = {}
for _, r in ipairs(settings(mc)) do if r.name == "Select Motors" then listed = r.value end end
assert(#listed == 2, "the selector ticked " .. #listed .. " joints")
shot("motors_settings_en.png")
language("ru") frames(3)
shot("motors_settings_ru.png")
language("en") frames(2)
click("Close Settings List")

-- The controller's lever, tapped on; the motor speed turned the way that drives right.
set_setting(mc, "Motor Speed", -400)
tap(X + 2 - 0.27, Y + 3 - 0.05 + 0.16)
assert(part(mc).settings["Control Switch"] == 1, "the controller's switch is off")

-- A piston behind the cart (it drives the other way) with a crate on its head.
local piston = place("Motors", "Piston", X - 7, Y - 1)
set_setting(piston, "Fixed Position", 1)
set_setting(piston, "Fixed Rotation", 1)
local crate = place("Simple Objects", "Crate", X - 7, Y - 1 + 0.82)
-- A slider controller above it, wired from its antenna to the piston's distance handle (the
-- first of its three levers) with the pointer.
local slider = place("Motors", "Slider Controller", X - 4, Y + 3)
set_setting(slider, "Fixed Position", 1)
local tip = {X - 4 + 0.15, Y + 3 + 1.0}
local handle = {X - 7 + 0.05, Y - 1 - 0.45}
press_at(tip[1], tip[2]) frames(2)
drag_to((tip[1] + handle[1]) / 2, (tip[2] + handle[2]) / 2) frames(2)
drag_to(handle[1], handle[2]) frames(2)
release_at(handle[1], handle[2]) frames(2)
assert(part_state(slider).targets == 1, "the wire did not reach the handle")
set_setting(slider, "Slider Value", 0.4) frames(2)
assert(math.abs(part(piston).settings["Piston Distance"] - 2.3) < 1e-4, "the slider does not drive")
tap(X + 8, Y + 5)  -- a tap on nothing closes any panel
shot("motors_paused.png")

local startX = part(beam).bodies[1].x
click("Play Button")
frames(45)
shot("motors_driving.png")
local low = part(crate).bodies[1].y
-- The piston's lever, tapped on in play.
tap(X - 7 - 0.33, Y - 1 - 0.5 + 0.16)
assert(part(piston).settings["Control Switch"] == 1, "the piston's switch is off")
frames(120)
shot("motors_playing.png")
assert(part_state(mc).joints == 2 and part_state(mc).on == 1, "the controller drives no joints")
local moved = part(beam).bodies[1].x - startX
assert(math.abs(moved) > 1, "the cart did not drive (moved " .. moved .. ")")
local rise = part(crate).bodies[1].y - low
assert(rise > 1.5, "the piston did not lift the crate (rose " .. rise .. ")")
assert(part_state(piston).extension > 1.6, "the rod did not extend")
quit(0)
