#!/usr/bin/env bash
# The falling-boxes sample headless: the boxes fall and rest on the ground, and the screenshot
# written with --screenshot shows sky, ground and boxes (not a blank picture).
set -u
bin=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL falling_boxes_screenshot: $*" >&2; exit 1; }

out=$("$bin" --headless --data-dir "$work/d1" --frames 120 --screenshot "$work/out.png" \
      --script "$src/samples/falling_boxes.lua" 2>&1) || fail "boxwright exited with $?: $out"
[ -s "$work/out.png" ] || fail "no picture written to out.png; output: $out"

cat > "$work/check.lua" <<LUA
-- The picture from the first run.
local p = picture_info("$work/out.png")
if p.width < 64 or p.height < 64 then error("picture is only " .. p.width .. "x" .. p.height) end
if p.colors < 4 then error("picture is blank: " .. p.colors .. " colours") end
for _, c in ipairs{"#8cc0eb", "#5a4c3e", "#e8552e", "#3a8ee6"} do
  if (p.counts[c] or 0) < 100 then error("picture lacks " .. c .. " (sky, ground or a box)") end
end
-- The same scene again, checking where the boxes end up.
dofile("$src/samples/falling_boxes.lua")
local _, start = pose("red box")
start = start - falling_base
frames(240)
for _, name in ipairs(falling_boxes) do
  local x, y = pose(name)
  y = y - falling_base
  if y > 3 or y < -0.6 then error(name .. " did not come to rest on the ground: y = " .. y) end
end
local _, y = pose("red box")
y = y - falling_base
if not (y < start - 1) then error("red box did not fall: " .. start .. " -> " .. y) end
log("falling boxes rest on the ground and show in the picture")
LUA
out=$("$bin" --headless --data-dir "$work/d2" --script "$work/check.lua" 2>&1) || fail "$out"
grep -qF "falling boxes rest on the ground" <<<"$out" || fail "check script said nothing: $out"

# Bad arguments to the scene verbs are script errors naming the problem, not crashes.
bad() { # expected-text lua-code
  printf '%s\n' "$2" > "$work/bad.lua"
  local o rc
  o=$("$bin" --headless --data-dir "$work/d3" --script "$work/bad.lua" 2>&1)
  rc=$?
  [ "$rc" = 1 ] || fail "'$2' exited with $rc, wanted 1: $o"
  grep -qF -- "$1" <<<"$o" || fail "'$2' did not say '$1': $o"
}
bad "w and h must be between" 'box{w = 0}'
bad "field 'x' must be a number" 'box{x = "left"}'
bad "field 'color' must be" 'box{color = "red"}'
bad "expects a table" 'ground(3)'
bad "no object named 'nobody'" 'pose("nobody")'
bad "no picture in" "picture_info('$work/d3/nothing.png')"
echo "ok   falling_boxes_screenshot"
