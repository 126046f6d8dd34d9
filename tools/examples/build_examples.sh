#!/usr/bin/env bash
# Builds the example projects with the game (tools/examples/build_examples.lua) and copies them
# into data/Examples/Files, the tutorials' prepared projects into data/TutorialSaves. Usage: tools/examples/build_examples.sh path/to/boxwright
set -eu
bin=$1
src=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ALSOFT_DRIVERS=null "$bin" --headless --data-dir "$work/d" --script "$src/tools/examples/build_examples.lua"
mkdir -p "$src/data/Examples/Files" "$src/data/Examples/Pictures" "$src/data/TutorialSaves"
mv "$work/d/saved_projects/"Tutorial_*.kvb "$src/data/TutorialSaves/"
rm -f "$work/d/saved_projects/screen_shots/"Tutorial_*.png
cp "$work/d/saved_projects/screen_shots/"*.png "$src/data/Examples/Pictures/"
cp "$work/d/saved_projects/"*.kvb "$src/data/Examples/Files/"
ls "$src/data/Examples/Files" "$src/data/TutorialSaves"
