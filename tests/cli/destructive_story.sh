#!/usr/bin/env bash
# The bomb story of tests/gui/destructive_story.lua, headless: two beams screwed together with a
# bomb on the joint fly apart when it goes off, no joint and no explosion left a second later; a
# crate in a duplicator's input comes out copied at its output.
set -u
bin=$(realpath "$1")
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/check.bash"
check story 0 "destructive story ok" \
  "$bin" --headless --data-dir "$work/d" --script "$src/tests/gui/destructive_story.lua"
exit $fail
