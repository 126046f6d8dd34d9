-- The first cart in the window, built only with the pointer on controls a player sees: a metal
-- beam and two wheels from the library placed by clicks, the wheels dragged over the beam's
-- ends in Overlap, the joint tool's Wheel choice clicked on each overlap, then play, pause, play again and rewind to where it started.
-- Every control of the opening screen is on screen and the main windows do not overlap.
-- BW_WINDOW_SIZE ("800x600") names the window size to check (and to set when the display lets
-- the window open larger); BW_SHOT_DIR, when set, names the folder for the pictures.
local ui = dofile((debug.getinfo(1, "S").source:match("^@(.*/)") or "./") .. "gui_helpers.lua")
local rect, click, shot = ui.rect, ui.click, ui.shot
local function near(a, b, tol, what)
  if math.abs(a - b) > tol then error(what .. ": " .. a .. " is not near " .. b, 2) end
end

-- The window: the size asked for, fitted to the display at first start.
local want_w, want_h = (os.getenv("BW_WINDOW_SIZE") or "800x600"):match("(%d+)x(%d+)")
want_w, want_h = tonumber(want_w), tonumber(want_h)
local win = window()
assert(win, "no window")
if win.width ~= want_w or win.height ~= want_h then win = window{width = want_w, height = want_h} end
frames(5)
win = window()
assert(win.width == want_w and win.height == want_h,
       "the window is " .. win.width .. "x" .. win.height)

-- Every control of the opening screen lies on it, and the main windows keep apart.
for _, name in ipairs(buttons()) do
  local r = rect(name)
  assert(r.left >= 0 and r.bottom >= 0 and r.left + r.width <= win.width and
         r.bottom + r.height <= win.height, name .. " is off screen")
end
local main = {"Menu Bar", "Tool Bar", "Simulation Controls", "Clear Panel"}
for i = 1, #main do
  for j = i + 1, #main do
    local a, b = rect(main[i]), rect(main[j])
    local apart = a.left + a.width <= b.left or b.left + b.width <= a.left or
                  a.bottom + a.height <= b.bottom or b.bottom + b.height <= a.bottom
    assert(apart, main[i] .. " overlaps " .. main[j])
  end
end

-- World points to the screen points a click there needs (orthographic view, y up).
local function to_screen(x, y)
  local cam = camera()
  assert(cam.orthographic, "the editor view is not orthographic")
  local ppu = win.height / (2 * cam.zoom)
  return win.width / 2 + (x - cam.x) * ppu, win.height / 2 + (y - cam.y) * ppu
end
local function click_world(x, y)
  local sx, sy = to_screen(x, y)
  pointer_down(sx, sy) frames(1)
  pointer_up(sx, sy) frames(3)
end

-- Somewhere open in the middle of the view, a little above the ground.
local cam = camera()
local bx = cam.x
local by = math.max(cam.y, ground_height(bx) + 1.5)
local beam = ui.place("Simple Objects", "Metal Beam", bx, by)
local b = part(beam).bodies[1]
-- The wheels go on empty space above the beam's ends, then Overlap lets them be dragged over
-- the ends (in Push they would stop at the beam's edge).
local wheelA = ui.place("Wheels", "Wheel", b.x - 1.8, b.y + 2.5)
local wheelB = ui.place("Wheels", "Wheel", b.x + 1.8, b.y + 2.5)
click("Collide Mode Button")
click("Collide Overlap")
assert(caption("Collide Mode Button") == "Overlap", "the bar does not show Overlap")
local function drag(pid, x, y)
  local w = part(pid).bodies[1]
  local fx, fy = to_screen(w.x, w.y)
  local tx, ty = to_screen(x, y)
  pointer_down(fx, fy) frames(2)
  for i = 1, 10 do
    pointer_move(fx + (tx - fx) * i / 10, fy + (ty - fy) * i / 10) frames(1)
  end
  frames(10)
  pointer_up(tx, ty) frames(3)
  w = part(pid).bodies[1]
  near(w.x, x, 0.2, "dragged x")
  near(w.y, y, 0.2, "dragged y")
end
drag(wheelA, b.x - 1.8, b.y)
drag(wheelB, b.x + 1.8, b.y)
near(part(beam).bodies[1].x, b.x, 0.01, "the drags moved the beam")
near(part(beam).bodies[1].y, b.y, 0.01, "the drags moved the beam")

click("Joint Tool")
click("Wheel Joint")
for _, w in ipairs({wheelA, wheelB}) do
  local wb = part(w).bodies[1]
  click_world(wb.x, wb.y)
end
click("Move Tool")
local js = joints()
assert(#js == 2, "expected two joints, got " .. #js)
for _, j in ipairs(js) do
  assert(j.type == "Wheel", "a joint is a " .. tostring(j.type))
  assert(#j.pairs == 1 and (j.pairs[1].a == beam or j.pairs[1].b == beam), "a joint misses the beam")
end
shot("built.png")

local function pose(pid)
  local p = part(pid).bodies[1]
  return {x = p.x, y = p.y, r = p.rotation}
end
local start = {pose(beam), pose(wheelA), pose(wheelB)}
local play = rect("Play Button")

click("Play Button")
frames(60)
local moved = pose(beam)
assert(math.abs(moved.y - start[1].y) > 0.05 or math.abs(moved.x - start[1].x) > 0.05,
       "the cart did not move in play")
-- The wheels stay on their axles while it runs.
for _, w in ipairs({wheelA, wheelB}) do
  local wp = pose(w)
  near(math.sqrt((wp.x - moved.x) ^ 2 + (wp.y - moved.y) ^ 2), 1.8, 0.1, "axle distance")
end
shot("playing.png")

local pause = rect("Pause Button")
near(pause.x, play.x, 0.5, "pause is not where play was")
click("Pause Button")
local paused = pose(beam)
frames(30)
near(pose(beam).x, paused.x, 1e-4, "paused x")
near(pose(beam).y, paused.y, 1e-4, "paused y")

click("Play Button")
frames(30)
click("Rewind Button")
frames(5)
for i, pid in ipairs({beam, wheelA, wheelB}) do
  local p = pose(pid)
  near(p.x, start[i].x, 1e-3, "rewound x of part " .. i)
  near(p.y, start[i].y, 1e-3, "rewound y of part " .. i)
end
assert(part(beam).playState == "Pause", "rewind left the world playing")
shot("rewound.png")
