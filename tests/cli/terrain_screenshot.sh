#!/usr/bin/env bash
# The game starts on the default environment's landscape: three chunks around the camera, water
# in the valleys and scenery. Pictures of a shore show the ground with its cut face, the profile
# line and the water under its surface line.
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL terrain_screenshot: $*" >&2; exit 1; }

cat > "$work/views.lua" <<LUA
local t = terrain()
if #t.chunks ~= 3 then error("expected 3 chunks, got " .. #t.chunks) end
for i, c in ipairs(t.chunks) do
  if c.index ~= i - 2 then error("chunk " .. i .. " at index " .. c.index) end
end
local w = t.waterLevel
if not (w > 0) then error("the default environment has no water") end
-- A shore: where the ground first dips under the water line right of x = 0.
local shore
for x = 0, 990 do
  if ground_height(x) < w then shore = x break end
end
if not shore then error("no water right of x = 0 up to 990") end
local function shot(name, x, y, size)
  camera{x = x, y = y, size = size, background = "#8cc0eb"}
  frames(2)
  screenshot("$work/" .. name .. ".png")
end
shot("shore", shore, w + 2, 14)
-- Close enough that the line (0.35 wide) is a band of the picture; the camera stands at depth
-- -3 × size, so this also keeps the line (at z -5.75) in front of it.
shot("line", shore - 20, ground_height(shore - 20), 4)
shot("water", shore + 8, w - 1.5, 2)
-- At size 1 the camera stands at depth -3, behind the cut face (z -11 to -5.75): the flat view
-- still shows it.
shot("close", shore - 20, ground_height(shore - 20), 1)
local scenery = 0
for _, c in ipairs(terrain().chunks) do
  if not c.water then error("chunk " .. c.index .. " has no water") end
  scenery = scenery + c.scenery
end
if scenery == 0 then error("no scenery was placed") end
log("shore at x = " .. shore .. ", scenery " .. scenery)
LUA
out=$("$bin" --headless --data-dir "$work/d1" --script "$work/views.lua" 2>&1) ||
  fail "boxwright exited with $?: $out"
grep -qF "shore at x" <<<"$out" || fail "view script said nothing: $out"

cat > "$work/check.lua" <<LUA
local function rgb(c)
  return tonumber(c:sub(2, 3), 16), tonumber(c:sub(4, 5), 16), tonumber(c:sub(6, 7), 16)
end
local function share(p, test)
  local n = 0
  for c, k in pairs(p.counts) do if test(rgb(c)) then n = n + k end end
  return n / (p.width * p.height)
end
-- Of the commonest colours only: the water's ripples and the rock's grain spread the rest of
-- the picture over many shades.
local function commonShare(p, test)
  local counted = 0
  for _, k in pairs(p.counts) do counted = counted + k end
  return share(p, test) * p.width * p.height / math.max(counted, 1)
end
local shore = picture_info("$work/shore.png")
if shore.colors < 200 then error("shore picture has only " .. shore.colors .. " colours") end
if (shore.counts["#8cc0eb"] or 0) > shore.width * shore.height * 0.8 then
  error("the landscape is missing from the shore picture")
end
-- The cut face in the ground's rock colours: red above blue.
local ground = commonShare(shore, function(r, g, b) return r > b + 8 and g > b end)
if ground < 0.2 then error("little ground in the shore picture: " .. ground) end
-- The profile line, unlit in one green.
local line = picture_info("$work/line.png")
local green = share(line, function(r, g, b) return g > r + 35 and g > b + 50 end)
if green < 0.008 then error("no profile line: green share " .. green) end
-- Under the surface: the water's blue over whatever lies behind it.
local water = picture_info("$work/water.png")
local blue = commonShare(water, function(r, g, b) return b > r + 30 end)
if blue < 0.5 then error("no water: blue share " .. blue) end
local close = picture_info("$work/close.png")
local face = commonShare(close, function(r, g, b) return r > b + 8 and g > b and g < r + 20 end)
if face < 0.2 then error("the close view lost the cut face: rock share " .. face) end
log("landscape pictures ok")
LUA
out=$("$bin" --headless --data-dir "$work/d2" --script "$work/check.lua" 2>&1) || fail "$out"
grep -qF "landscape pictures ok" <<<"$out" || fail "check script said nothing: $out"
echo "ok   terrain_screenshot"
