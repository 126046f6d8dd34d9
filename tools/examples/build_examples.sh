#!/usr/bin/env bash
# Builds the example projects with the game (tools/examples/build_examples.lua) and copies them
# into data/Examples/Files, the tutorials' prepared projects into data/TutorialSaves.
# Usage: tools/examples/build_examples.sh path/to/boxwright [FILE_NAME...]
# With file names (e.g. Plane_With_Pilot) only those examples are copied, so the others and the
# tutorials' projects keep the files and pictures they ship with.
set -eu
bin=$1
shift
src=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ALSOFT_DRIVERS=null "$bin" --headless --data-dir "$work/d" --script "$src/tools/examples/build_examples.lua"
mkdir -p "$src/data/Examples/Files" "$src/data/Examples/Pictures" "$src/data/TutorialSaves"
saved=$work/d/saved_projects
if [ $# -gt 0 ]; then
  for name in "$@"; do
    cp "$saved/$name.kvb" "$src/data/Examples/Files/"
    cp "$saved/screen_shots/$name.png" "$src/data/Examples/Pictures/"
  done
  exit 0
fi
mv "$saved/"Tutorial_*.kvb "$src/data/TutorialSaves/"
rm -f "$saved/screen_shots/"Tutorial_*.png
cp "$saved/screen_shots/"*.png "$src/data/Examples/Pictures/"
cp "$saved/"*.kvb "$src/data/Examples/Files/"
ls "$src/data/Examples/Files" "$src/data/TutorialSaves"
