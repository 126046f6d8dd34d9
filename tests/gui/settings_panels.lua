-- Both part panels as a player meets them in the window: a wooden block from the library, its
-- small panel's "Settings" button, the full list with its Length slider dragged by the pointer
-- (the block grows at once), the same list in Russian; then a wheel joined to the block, the
-- joint tapped with the joint tool, its motor and limits switched on in the joint panel, in
-- both languages. BW_SHOT_DIR, when set, names the folder for the pictures.
local ui = dofile((debug.getinfo(1, "S").source:match("^@(.*/)") or "./") .. "gui_helpers.lua")
local rect, click, place, shot = ui.rect, ui.click, ui.place, ui.shot

local function row(pid, name)
  for _, r in ipairs(settings(pid)) do if r.name == name then return r end end
  error("no row " .. name)
end

frames(5)
local cam = camera()
local block = place("Simple Objects", "Wooden Block", cam.x, cam.y + 1)
tap(cam.x, cam.y + 1)
assert(selected() == block, "the tap did not open the block's panel")
click("Layer -1")
assert(part(block).layer == -1, "the layer button did nothing")
click("Part Settings List")
rect("Settings List")
frames(2)
assert(control_rect("Part Settings") == nil, "the small panel stayed open under the list")

-- The Length slider dragged to its right part with the pointer.
local s = rect("Row Length Slider")
local length = row(block, "Length").value
local knob = s.left + s.width * 0.08
pointer_down(knob, s.y) frames(1)
for i = 1, 6 do pointer_move(knob + s.width * 0.03 * i, s.y) frames(1) end
pointer_up(knob + s.width * 0.18, s.y) frames(2)
local grown = row(block, "Length").value
assert(grown > length + 0.5, "the drag left the length at " .. grown)
click("Row Length Up")
assert(row(block, "Length").value > grown, "the step button did nothing")
shot("settings_list_en.png")
language("ru") frames(3)
shot("settings_list_ru.png")
language("en") frames(2)
click("Close Settings List")
assert(rect("Tool Bar"), "the tool bar did not come back")

-- A wheel beside the block, overlapping its edge, joined with the joint tool; then the joint
-- tapped to edit it.
place("Wheels", "Wheel", cam.x + 0.9, cam.y + 1)
click("Joint Tool")
click("Wheel Joint")
tap(cam.x + 0.45, cam.y + 1)
assert(#joints() == 1, "no joint was made")
tap(cam.x + 0.45, cam.y + 1)
rect("Edit Joint")
click("Joint Motor")
click("Joint Limits")
local p = joint_panel()
assert(p.motor and p.limits and p.speed_shown and p.limits_shown, "the toggles did nothing")
shot("joint_panel_en.png")
language("ru") frames(3)
shot("joint_panel_ru.png")
language("en") frames(2)
click("Close Joint Panel")
frames(2)
assert(joint_panel() == nil, "the joint panel stayed open")

-- A switch part's row puts a toggle on the screen, then a push button in its place.
click("Move Tool")
local sw = place("Switches", "Switch", cam.x - 3, cam.y + 1)
local b = part(sw).bodies[1]
tap(b.x - 0.38, b.y)
assert(selected() == sw, "the tap did not open the switch's panel")
click("Part Settings List")
click("Row Control Switch Add Toggle")
assert(row(sw, "Control Switch").control == "toggle", "no toggle from the row")
click("Row Control Switch Add Button")
assert(row(sw, "Control Switch").control == "button", "the button did not replace the toggle")
assert(#controls() == 1, "two controls for one setting")
shot("switch_row_en.png")
click("Close Settings List")
log("both part panels ran through their controls")
