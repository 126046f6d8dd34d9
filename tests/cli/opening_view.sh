#!/usr/bin/env bash
# Every shipped environment opens on a buildable view: the ground line in the lower third, open
# sky above it, the landscape receding to a horizon, over gentle dry ground. Pictures at the
# opening view and zoomed out are checked by the share of sky and ground in bands of the frame.
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL opening_view: $*" >&2; exit 1; }

cat > "$work/views.lua" <<LUA
local names = environment().names
if #names < 3 then error("expected the three shipped environments, got " .. #names) end
local W, H = 1280, 720
-- The bands leave out the tool bar (left) and the play controls (top right).
local top = {left = 200, bottom = math.floor(H * 0.62), width = W - 400, height = math.floor(H * 0.3)}
local low = {left = 200, bottom = 0, width = W - 400, height = math.floor(H * 0.22)}
local function commonest(p)
  local best, n = nil, -1
  for c, k in pairs(p.counts) do if k > n then best, n = c, k end end
  return best, n
end
local skies = {}
for i = 0, #names - 1 do
  -- The first environment is the one the game opened on; the others are chosen on an empty
  -- world, which opens them the same way.
  if i > 0 then environment(i) end
  frames(3)
  local c = camera()
  local g = ground_height(c.x)
  for dx = -10, 10, 2 do
    local slope = math.abs(ground_height(c.x + dx + 2) - ground_height(c.x + dx)) / 2
    if slope > 0.15 then error(names[i + 1] .. ": ground too steep to build on at x = " .. c.x + dx) end
  end
  local share = (g - (c.y - c.zoom)) / (2 * c.zoom)
  if share < 0.25 or share > 0.42 then
    error(names[i + 1] .. ": ground line at " .. share .. " of the height, not the lower third")
  end
  local w = terrain().waterLevel
  if w > 0 and g <= w then error(names[i + 1] .. ": the view opens under water") end
  local shot = "$work/open" .. i .. ".png"
  screenshot(shot)
  local whole = picture_info(shot)
  if whole.colors < 100 then error(names[i + 1] .. ": only " .. whole.colors .. " colours") end
  local upper = picture_info(shot, top)
  local sky, n = commonest(upper)
  if n < upper.width * upper.height * 0.6 then
    error(names[i + 1] .. ": the sky covers only " .. n / (upper.width * upper.height) .. " of the upper band")
  end
  local lower = picture_info(shot, low)
  local skyLow = lower.counts[sky] or 0
  if skyLow > lower.width * lower.height * 0.02 then
    error(names[i + 1] .. ": sky below the ground line (" .. skyLow .. " pixels)")
  end
  if skies[sky] then error(names[i + 1] .. " has the same sky as " .. skies[sky]) end
  -- Without air the stars show from the ground up: many points of many brightnesses in the
  -- open sky above the middle; in air at the ground none do.
  local s = _G.sky()
  local open = picture_info(shot, {left = 400, bottom = 470, width = 480, height = 230})
  if s.fade == 0 then
    if s.stars < 0.99 then error(names[i + 1] .. ": no air but the stars show at " .. s.stars) end
    if open.colors < 60 then
      error(names[i + 1] .. ": no stars in the airless sky (" .. open.colors .. " colours)")
    end
  elseif s.stars > 0.01 then
    error(names[i + 1] .. ": stars show through the air at the ground (" .. s.stars .. ")")
  end
  skies[sky] = names[i + 1]
  -- Zoomed out the picture keeps its sky and its ground.
  camera{zoom = 35}
  frames(2)
  local far = "$work/far" .. i .. ".png"
  screenshot(far)
  local farInfo = picture_info(far)
  if farInfo.colors < 100 then error(names[i + 1] .. " zoomed out: only " .. farInfo.colors .. " colours") end
  local farSky = farInfo.counts[sky] or 0
  if farSky < W * H * 0.15 or farSky > W * H * 0.8 then
    error(names[i + 1] .. " zoomed out: sky share " .. farSky / (W * H))
  end
  camera{zoom = c.zoom}
  log(names[i + 1] .. " opens at x = " .. c.x .. " with sky " .. sky)
end
log("opening views ok")
LUA
out=$("$bin" --headless --data-dir "$work/d" --script "$work/views.lua" 2>&1) ||
  fail "boxwright exited with $?: $out"
grep -qF "opening views ok" <<<"$out" || fail "view script said nothing: $out"
echo "ok   opening_view"
