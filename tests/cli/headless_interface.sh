#!/usr/bin/env bash
# Headless runs draw and lay out the interface as a window would: named controls have their
# rectangles, an injected click on one works, and the screenshot shows the panels.
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL headless_interface: $*" >&2; exit 1; }

cat > "$work/click.lua" <<'LUA'
frames(3)
local r = control_rect("Parts Button")
if not r then error("the tool bar's Parts button has no rectangle headless") end
if control_rect("Parts Library") then error("the library is open before the click") end
pointer_down(r.x, r.y) frames(2) pointer_up(r.x, r.y) frames(10)
if not control_rect("Parts Library") then error("the click on Parts did not open the library") end
log("the click opened the library")
LUA
out=$("$bin" --headless --data-dir "$work/d" --script "$work/click.lua" --screenshot "$work/ui.png" 2>&1) ||
  fail "boxwright exited with $?: $out"
grep -qF "the click opened the library" <<<"$out" || fail "script said nothing: $out"

cat > "$work/look.lua" <<LUA
local p = picture_info("$work/ui.png")
-- The panels' own blue buttons and dark frames, which the landscape never shows.
local n = 0
for c, k in pairs(p.counts) do
  local r, g, b = tonumber(c:sub(2, 3), 16), tonumber(c:sub(4, 5), 16), tonumber(c:sub(6, 7), 16)
  if b > r + 40 and b > g + 20 then n = n + k end
end
if n < 2000 then error("the screenshot shows no interface: " .. n .. " button pixels") end
log("interface drawn headless")
LUA
out=$("$bin" --headless --data-dir "$work/d2" --script "$work/look.lua" 2>&1) || fail "$out"
grep -qF "interface drawn headless" <<<"$out" || fail "check said nothing: $out"
echo "ok   headless_interface"
