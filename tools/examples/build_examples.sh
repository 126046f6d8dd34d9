#!/usr/bin/env bash
# Builds the example projects with the game (tools/examples/build_examples.lua) and copies them
# into data/Examples/Files. Usage: tools/examples/build_examples.sh path/to/boxwright
set -eu
bin=$1
src=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ALSOFT_DRIVERS=null "$bin" --headless --data-dir "$work/d" --script "$src/tools/examples/build_examples.lua"
mkdir -p "$src/data/Examples/Files"
cp "$work/d/saved_projects/"*.kvb "$src/data/Examples/Files/"
ls "$src/data/Examples/Files"
