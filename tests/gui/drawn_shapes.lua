-- Drawn shapes in the window: the draw tool's circle and polygon chosen on the bar, ice and a
-- blue picked on the "Paint And Material" panel, a loop and a circle drawn with the pointer, then
-- the paint tool with no colour on the circle. BW_SHOT_DIR names the folder for the pictures.
local out = assert(os.getenv("BW_SHOT_DIR"), "BW_SHOT_DIR is not set")

local ui = dofile((debug.getinfo(1, "S").source:match("^@(.*/)") or "./") .. "gui_helpers.lua")
local rect, click = ui.rect, ui.click

-- A drag with the pointer through screen points, a frame per step.
local function drag(points)
  pointer_down(points[1][1], points[1][2]) frames(2)
  for i = 2, #points do pointer_move(points[i][1], points[i][2]) frames(1) end
  pointer_up(points[#points][1], points[#points][2]) frames(3)
end

frames(5)
click("Draw Tool")
click("Draw Polygon")
click("Material")
click("Material Ice")
click("Paint Color")
rect("Paint Color 34")
screenshot(out .. "/strip.png")
click("Paint Color 34")
click("Paint Color")  -- closes the strip
assert(material().name == "Ice", "ice was not chosen")
local blue = paint_color()
assert(blue and blue[3] > blue[1], "no blue chosen")

local loop = {}
for i = 0, 30 do
  local a = i / 30 * 6.0
  loop[#loop + 1] = {520 + 90 * math.cos(a), 330 + 90 * math.sin(a)}
end
drag(loop)
assert(#parts() == 1, "the loop left no part")
assert(shape(parts()[1].pid).collider == "Polygon", "the loop is no polygon")

click("Draw Tool")
click("Draw Circle")
drag({{800, 330}, {830, 330}, {860, 330}, {880, 330}})
assert(#parts() == 2, "the circle left no part")
local circle = parts()[2]
assert(shape(circle.pid).collider == "Circle", "no circle")
screenshot(out .. "/drawn.png")

click("Paint Tool")
click("Paint Color")
click("No Color")
pointer_down(800, 330) pointer_up(800, 330) frames(3)
assert(part(circle.pid).color == nil, "the circle kept its blue")
screenshot(out .. "/repainted.png")
