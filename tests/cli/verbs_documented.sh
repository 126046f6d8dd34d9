#!/usr/bin/env bash
# Every verb the game registers is documented in docs/scripting.md, and every documented verb
# exists: help() of the running game against the first column of the doc's verb tables.
set -u
bin=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/verbs.lua" <<'LUA'
for _, line in ipairs(help()) do
  print("verb " .. (line:match("^([%a_][%w_]*)") or line))
end
LUA
if ! "$bin" --headless --data-dir "$work/data" --script "$work/verbs.lua" > "$work/out.txt" 2> "$work/err.txt"; then
  echo "FAIL the game did not list its verbs"; head -5 "$work/err.txt"; exit 1
fi
sed -n 's/^verb //p' "$work/out.txt" | sort -u > "$work/registered.txt"
# The first cell of each table row; every `name(` or `name{` in it is a documented verb.
grep -E '^\|' "$src/docs/scripting.md" | cut -d'|' -f2 |
  grep -oE '`[a-z_][a-z0-9_]*[({]' | tr -d '`({' | sort -u > "$work/documented.txt"
if [ ! -s "$work/registered.txt" ] || [ ! -s "$work/documented.txt" ]; then
  echo "FAIL no verbs found (registered: $(wc -l < "$work/registered.txt"), documented: $(wc -l < "$work/documented.txt"))"
  exit 1
fi
fail=0
missing=$(comm -23 "$work/registered.txt" "$work/documented.txt")
stale=$(comm -13 "$work/registered.txt" "$work/documented.txt")
if [ -n "$missing" ]; then echo "FAIL registered but not in docs/scripting.md:" $missing; fail=1; fi
if [ -n "$stale" ]; then echo "FAIL documented in docs/scripting.md but not registered:" $stale; fail=1; fi
[ $fail = 0 ] && echo "ok   $(wc -l < "$work/registered.txt") verbs registered and documented"
exit $fail
