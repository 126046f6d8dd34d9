-- A bomb blowing up a little structure: two wooden beams screwed together lie on the ground with
-- a bomb on the joint. Its switch is pressed, play runs, and four seconds later the bomb goes
-- off: the beams fly apart, every joint is gone and, a second later, so is the explosion.
-- Then a crate put into a duplicator's input comes out copied at its output with a new
-- identifier. Runs headless and in a window; BW_SHOT_DIR, when set, names the folder for the pictures.
local out = os.getenv("BW_SHOT_DIR")
local function shot(name)
  if out then screenshot(out .. "/" .. name) end
end
local function body(pid) return part(pid).bodies[1] end
local function apart(a, b) return math.abs(body(a).x - body(b).x) end

frames(3)
local X, Y = camera().x, camera().y
-- Two beams overlapping at X, screwed there twice so they hold straight, and the bomb on top.
local left = add_part(1, X - 1.8, Y)
local right = add_part(1, X + 1.8, Y)
frames(2)
tool("joint", "screw")
tap(X - 0.1, Y)
tap(X + 0.1, Y)
assert(#joints() == 2, "the beams were not screwed together")
local bomb = add_part(55, X, Y + 0.55)
frames(2)
tool("joint", "screw")
tap(X, Y + 0.2)
local screws = #joints()
assert(screws == 3, "the bomb was not screwed on")
shot("bomb_built.png")

set_setting(bomb, "Control Switch", 1)
play()
frames(30)
assert(part_state(bomb).ignited == 1, "the switch did not light the fuse")
local before = apart(left, right)
-- The fuse burns four seconds.
local n = 0
while part(bomb) and n < 300 do frames(1) n = n + 1 end
assert(not part(bomb), "the bomb did not go off")
assert(n > 190 and n < 230, "the fuse burnt " .. n .. " frames, not four seconds' worth")
assert(#objects("Explosion") == 1, "no explosion where the bomb was")
frames(4)
shot("bomb_blast.png")
frames(26)
assert(#joints() == 0, "a joint survived the blast: " .. #joints())
assert(part(left).bodies[1].vx < 0 or apart(left, right) > before + 0.5, "the left beam was not thrown")
frames(30)
assert(apart(left, right) > before + 1, "the beams did not fly apart: " .. apart(left, right))
assert(#objects("Explosion") == 0, "the explosion is still there a second later")
shot("bomb_after.png")
pause()

-- The duplicator: a crate put into its input comes out copied at its output.
clear()
frames(2)
local dup = add_part(60, X, Y)
set_setting(dup, "Fixed Position", 1)
set_setting(dup, "Fixed Rotation", 1)
local crate = add_part(14, X - 2.5, Y + 0.9)
frames(2)
set_setting(dup, "Control Switch", 1)
play()
frames(20)
assert(part_state(dup).scanning == 1, "the duplicator is not scanning")
shot("duplicator_scan.png")
frames(50)
assert(part_state(dup).scanning == 0 and part_state(dup).copies == 1, "no copy was made")
local copy
for _, p in ipairs(parts()) do
  if p.template == 14 and p.pid ~= crate then copy = p end
end
assert(copy, "no crate came out")
assert(copy.pid ~= crate and part(crate), "the original went or the copy shares its identifier")
assert(math.abs(copy.bodies[1].x - part(crate).bodies[1].x - 5) < 0.1, "the copy is not at the output")
shot("duplicator_copied.png")
pause()
print("destructive story ok")
