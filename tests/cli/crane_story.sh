#!/usr/bin/env bash
# The crane story of tests/gui/crane_story.lua, headless: a crate on a rope, a winch lowering and
# raising a crate through on-screen buttons, the five rope kinds saved and loaded, one erased.
set -u
bin=$(realpath "$1")
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/check.bash"
check story 0 "the crane story ran through its controls" \
  "$bin" --headless --data-dir "$work/d" --script "$src/tests/gui/crane_story.lua"
exit $fail
