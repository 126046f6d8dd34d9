-- The shipped tutorials after the first, each done as a player would: pressing the spotlighted
-- control, tapping the world where a step shows no spotlight, Confirm where it asks. The global
-- `which` names the tutorial; `source` the source folder.
local ui = dofile(source .. "/tests/gui/gui_helpers.lua")
local function inside(r, h) return h and r.x > h.left and r.x < h.left + h.width and r.y > h.bottom and r.y < h.bottom + h.height end
local function at(step) local t = tutorial() assert(t, "no tutorial") if t.step ~= step then error(t.name .. ": at step " .. t.step .. " (" .. t.waiting_for .. ") not " .. step, 2) end return t end
local function spot(step)
  frames(4)
  for _ = 1, 60 do local t = at(step) if t.darkened and inside(ui.rect(t.target), t.hole) then break end frames(1) end
  local t = at(step) assert(t.darkened, "no spotlight at " .. step)
  local r = ui.rect(t.target) pointer_down(r.x, r.y) frames(1) pointer_up(r.x, r.y) frames(3)
end
local function confirm(step) frames(3) at(step) ui.click("Tutorial Confirm Button") end
local function pid(name) for _, p in ipairs(parts()) do if p.name == name then return p.pid end end end
local function body(name) return part(pid(name)).bodies[1] end
frames(5)
start_tutorial(which) frames(20)
if which == "On-Screen Controls" then
  confirm(1)
  local e = body("Engine") frames(3) at(2)
  for _ = 1, 2 do if tutorial().step == 2 then tap(e.x + 0.3, e.y + 0.2) frames(3) end end
  spot(3) spot(4)
  frames(30)
  assert(#controls() == 1, "the toggle is not on the screen")
  confirm(5) spot(6)
elseif which == "A Rocket" then
  spot(1) spot(2) spot(3)
  local cam = camera() local x = cam.x local y = ground_height(x) + 1.3
  frames(3) at(4) tap(x, y) frames(3)
  spot(5) spot(6) frames(20) confirm(7) spot(8)
elseif which == "A Logic Machine" then
  frames(30)
  confirm(1) spot(2) spot(3) frames(10) confirm(4) spot(5) spot(6) frames(100) confirm(7) spot(8)
end
local t = tutorial()
assert(t.finished, "not finished: step " .. t.step)
