#!/usr/bin/env bash
# A project file named on the command line (what a double-click in the file manager runs) opens
# in the game; a file that is not a project is a clear error, and the options still parse.
set -u
bin=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/check.bash"

# A saved project: a beam on two wheels, high in the air.
cat > "$work/make.lua" <<'LUA'
add_part(5, 0, 300) add_part(19, -1.6, 300) add_part(19, 1.6, 300) frames(1)
assert(save("Cart")) frames(3)
LUA
check save 0 "" "$bin" --headless --data-dir "$work/d1" --script "$work/make.lua"
project=$work/d1/saved_projects/Cart.kvb
[ -s "$project" ] || { echo "FAIL save: no $project"; exit 1; }

# Opened in a fresh data folder, its three parts come back where they were saved.
cat > "$work/opened.lua" <<'LUA'
frames(30)
local ps = parts()
if #ps ~= 3 then error("the opened project has " .. #ps .. " parts, not 3") end
for _, p in ipairs(ps) do
  if math.abs(p.bodies[1].y - 300) > 0.5 then error(p.name .. " is not where it was saved") end
end
log("the project opened with its 3 parts")
LUA
check opens 0 "the project opened with its 3 parts" \
  "$bin" --headless --data-dir "$work/d2" --script "$work/opened.lua" "$project"
cp "$project" "$work/-dash.kvb"
(cd "$work" && check dash-name 0 "the project opened with its 3 parts" \
  "$bin" --headless --data-dir "$work/d3" --script "$work/opened.lua" -- -dash.kvb)

# Not a project: a clear line naming the file and why, exit 1, and the saves untouched.
printf 'this is not a project' > "$work/junk.kvb"
head -c 40 "$project" > "$work/cut.kvb"
check not-a-project 1 "Project cannot be opened 'junk': " \
  "$bin" --headless --data-dir "$work/d1" --frames 1 "$work/junk.kvb"
check truncated 1 "Project cannot be opened 'cut': " \
  "$bin" --headless --data-dir "$work/d1" --frames 1 "$work/cut.kvb"
check missing 1 "Project cannot be opened 'none': the file cannot be read" \
  "$bin" --headless --data-dir "$work/d1" --frames 1 "$work/none.kvb"
cmp -s "$project" "$work/d1/saved_projects/Cart.kvb" || { echo "FAIL the saved project changed"; fail=1; }
check two-files 2 "one project file at a time, not also '$work/junk.kvb'" \
  "$bin" --headless "$project" "$work/junk.kvb"
check help-names-it 0 "FILE.kvb" "$bin" --help
exit $fail
