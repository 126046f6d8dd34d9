#!/usr/bin/env bash
# A graphics quality applied in one run is in force in the next run on the same data folder,
# and a window closed without Apply changes nothing.
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL graphics_restart: $*" >&2; exit 1; }

cat > "$work/first.lua" <<'LUA'
frames(2)
local g = graphics()
if g.applied ~= 1 or g.stored.quality ~= 1 then error("first start is not on level 1") end
set_graphics{quality = 2, buttonSize = 1.5}
g = graphics()
if g.applied ~= 2 or g.stored.quality ~= 2 or g.stored.buttonSize ~= 150 then
  error("Apply did not store and apply: " .. g.applied .. " " .. g.stored.quality)
end
log("applied")
LUA
cat > "$work/second.lua" <<'LUA'
frames(2)
local g = graphics()
if g.applied ~= 2 or g.stored.quality ~= 2 then error("level 2 was not kept: " .. g.applied) end
press("Menu Button") frames(30) press("Graphics Button") frames(30)
g = graphics()
if g.quality ~= 2 or g.buttonSize ~= 1.5 or not g.open then error("the window shows other values") end
press("Quality Normal") frames(2) press("Close Graphics Button") frames(30)
if graphics().stored.quality ~= 2 then error("closing without Apply changed the store") end
log("kept")
LUA
out=$("$bin" --headless --data-dir "$work/d" --script "$work/first.lua" 2>&1) || fail "first run: $out"
grep -qF "applied" <<<"$out" || fail "first run said nothing: $out"
out=$("$bin" --headless --data-dir "$work/d" --script "$work/second.lua" 2>&1) || fail "second run: $out"
grep -qF "kept" <<<"$out" || fail "second run said nothing: $out"
echo "ok   graphics_restart"
