#!/usr/bin/env bash
# The switch story of tests/gui/switch_story.lua, headless: a switch part driven through the
# controls a player sees, saved and loaded.
set -u
bin=$(realpath "$1")
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/check.bash"
check story 0 "the switch story ran through its controls" \
  "$bin" --headless --data-dir "$work/d" --script "$src/tests/gui/switch_story.lua"
exit $fail
