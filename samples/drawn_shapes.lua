-- Drawn shapes on an ice slope: a loop, a squiggle, a rectangle and a circle drawn in blue ice
-- above a slope that is itself drawn; they slide and roll as their outlines say, one is painted
-- back to plain ice, and the whole scene comes back identical from a saved project.
--   boxwright --script samples/drawn_shapes.lua                (a window; watch them go)
--   boxwright --headless --script samples/drawn_shapes.lua     (checks itself; exits 1 on a fault)
local sky = (ground_height and ground_height(0) or 0) + 40
camera{x = 0, y = sky, zoom = 12}
frames(2)

-- Presses at the first point, drags through the others in short steps, releases at the last.
local function stroke(points)
  press_at(points[1][1], points[1][2]) frames(1)
  for i = 2, #points do
    local ax, ay, bx, by = points[i - 1][1], points[i - 1][2], points[i][1], points[i][2]
    local n = math.max(1, math.ceil(math.sqrt((bx - ax) ^ 2 + (by - ay) ^ 2) / 0.2))
    for k = 1, n do drag_to(ax + (bx - ax) * k / n, ay + (by - ay) * k / n) frames(1) end
  end
  release_at(points[#points][1], points[#points][2]) frames(3)
  local all = parts()
  return all[#all]
end

local function drag_shape(x0, y0, x1, y1)
  return stroke({{x0, y0}, {x1, y1}})
end

-- The slope: a closed wedge, highest on the left, held in place.
tool("draw", "polygon")
material(3)  -- stone
local slope = stroke({{-12, sky + 1}, {12, sky - 7}, {-12, sky - 7}, {-12, sky + 0.6}})
assert(shape(slope.pid).collider == "Polygon", "the slope is a polygon")
set_setting(slope.pid, "Fixed Position", 1)
set_setting(slope.pid, "Fixed Rotation", 1)

material(4)         -- ice
local blue = paint_color(0.6)
assert(blue and blue[3] > blue[1] and blue[3] > blue[2], "the strip at 0.6 is blue")

-- Everything starts a little above the slope (its top runs from y = sky + 1 down by 1/3 per unit).
local function above(x, h) return sky + 1 - (x + 12) / 3 + h end

local loop = {}
for i = 0, 24 do
  local a = i / 24 * 6.0
  loop[#loop + 1] = {-7 + 1.0 * math.cos(a), above(-7, 2) + 1.0 * math.sin(a)}
end
local ring = stroke(loop)
local squiggle_points = {}
for i = 0, 16 do squiggle_points[#squiggle_points + 1] = {-3 + i * 0.2, above(-3, 1.5) + 0.3 * math.sin(i)} end
local squiggle = stroke(squiggle_points)
tool("draw", "rectangle")
local box = drag_shape(2, above(2, 0.6), 3.5, above(2, 1.6))
tool("draw", "circle")
local ball = drag_shape(7, above(7, 1.2), 7, above(7, 2.0))

local drawn = {ring, squiggle, box, ball}
local kinds = {"Polygon", "Polygon", "Box", "Circle"}
for i, p in ipairs(drawn) do
  local s = shape(p.pid)
  assert(s and s.shaped, "shape " .. i .. " is finished")
  assert(s.collider == kinds[i], "shape " .. i .. " has a " .. kinds[i] .. " collider, not " .. s.collider)
  assert(s.material == 4 and math.abs(s.density - 0.9) < 1e-4, "shape " .. i .. " is ice")
  assert(s.color and math.abs(s.color[3] - blue[3]) < 1e-4, "shape " .. i .. " is blue")
end
assert(#shape(squiggle.pid).points >= 8, "the open squiggle became a band")
assert(math.abs(shape(ball.pid).radius - 0.8) < 0.05, "the circle's radius is its drag")

local before = {}
for i, p in ipairs(drawn) do before[i] = part(p.pid).bodies[1] end
play()
frames(120)
for i, p in ipairs(drawn) do
  local now = part(p.pid).bodies[1]
  assert(now.x > before[i].x + 0.3, "shape " .. i .. " went down the slope")
end
local spin = math.abs(part(ball.pid).bodies[1].rotation - before[4].rotation)
local tilt = math.abs(part(box.pid).bodies[1].rotation - before[3].rotation)
assert(spin > 90, "the circle rolls (turned " .. spin .. " degrees)")
assert(tilt < spin, "the rectangle slides rather than rolls")
pause()
frames(2)

-- No colour gives the rectangle back the plain ice look.
tool("paint")
paint_color(nil)
local b = part(box.pid).bodies[1]
tap(b.x, b.y)
assert(part(box.pid).color == nil, "the rectangle looks like ice again")
tool("move")

-- Saved, cleared and loaded: the same parts with the same records.
local function summary()
  local out = {}
  for _, p in ipairs(parts()) do
    local s = shape(p.pid)
    local body = p.bodies[1]
    out[#out + 1] = string.format("%d %d %d %s %.3f %.3f %.2f %s %s", p.pid, p.template, p.material,
      p.color and string.format("%.3f,%.3f,%.3f", p.color[1], p.color[2], p.color[3]) or "-",
      body.x, body.y, body.rotation % 360, s and s.collider or "", s and #s.points or 0)
  end
  table.sort(out)
  return table.concat(out, "\n")
end
local saved = summary()
assert(save("Drawn Shapes"))
frames(3)
if alert_ack then alert_ack() end
clear()
frames(2)
assert(#parts() == 0, "cleared")
assert(load_project("Drawn Shapes"))
frames(30)
local loaded = summary()
assert(loaded == saved, "loaded:\n" .. loaded .. "\nsaved:\n" .. saved)
print("drawn shapes: all checks passed")
