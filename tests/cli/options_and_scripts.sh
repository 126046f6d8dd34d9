#!/usr/bin/env bash
# The command line and the automation console as a player meets them: good runs and each kind of
# bad input giving one clear line and a non-zero exit.
set -u
bin=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/check.bash"

check help 0 "--data-dir DIR" "$bin" --help
check version 0 "boxwright " "$bin" --version
check unknown-option 2 "unknown option '--fly'" "$bin" --fly
check bad-frames 2 "--frames needs a whole number" "$bin" --headless --frames many
check hello 0 "after 90 frames the game clock reads 1.50 s" \
  "$bin" --headless --data-dir "$work/d1" --script "$src/samples/hello.lua"
check missing-script 1 "Script not found: $work/none.lua" \
  "$bin" --headless --data-dir "$work/d2" --script "$work/none.lua"

printf 'frames(2)\nlocal x = nil\nx.y = 1\n' > "$work/broken.lua"
check broken-script 1 "broken.lua:3:" "$bin" --headless --data-dir "$work/d3" --script "$work/broken.lua"
printf 'frames(\n' > "$work/syntax.lua"
check syntax-error 1 "syntax.lua:" "$bin" --headless --data-dir "$work/d4" --script "$work/syntax.lua"
printf 'quit(4)\n' > "$work/quit.lua"
check quit-code 4 "" "$bin" --headless --data-dir "$work/d5" --script "$work/quit.lua"

touch "$work/plainfile"
check unwritable-data-dir 1 "data folder $work/plainfile/sub unusable" \
  "$bin" --headless --frames 1 --data-dir "$work/plainfile/sub"

# The log goes where the data folder says, without prefixes.
"$bin" --headless --data-dir "$work/d6" --script "$src/samples/hello.lua" >/dev/null 2>&1
if grep -qx "Hello from Boxwright" "$work/d6/boxwright.log"; then echo "ok   log-file"; else
  echo "FAIL log-file: $work/d6/boxwright.log lacks the line"; fail=1; fi

exit $fail
