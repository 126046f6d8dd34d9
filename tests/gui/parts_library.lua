-- The parts library in the window: opened from the tool bar, a category picked, its icons shown,
-- a wooden beam and a wheel added through "Tap To Add" with clicks in the world, then cleared
-- through the alert. BW_SHOT_DIR names the folder for the pictures.
local out = assert(os.getenv("BW_SHOT_DIR"), "BW_SHOT_DIR is not set")

local ui = dofile((debug.getinfo(1, "S").source:match("^@(.*/)") or "./") .. "gui_helpers.lua")
local rect, click = ui.rect, ui.click

local function tap_world(x, y)
  pointer_down(x, y)
  pointer_up(x, y)
  frames(3)
end

frames(5)
click("Parts Button")
rect("Category Simple Objects")
screenshot(out .. "/library_root.png")
click("Category Simple Objects")
rect("Part Wooden Beam")
screenshot(out .. "/library_simple.png")
click("Part Wooden Beam")
assert(rect("Top Message"), "no Tap To Add")
tap_world(300, 250)
assert(#parts() == 1 and parts()[1].name == "Wooden Beam", "the beam was not placed")

click("Parts Button")
click("Category Wheels")
click("Part Wheel")
tap_world(500, 250)
assert(#parts() == 2, "the wheel was not placed")
screenshot(out .. "/placed.png")

click("Clear Button")
assert(alert() and alert().key == "Clear all items?", "no clear question")
click("Confirm")
frames(2)
assert(#parts() == 0, "the world was not cleared")
