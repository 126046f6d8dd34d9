#!/usr/bin/env bash
# The Debian packages as a player and a host get them: built from this tree, checked by lintian,
# unpacked into a throwaway root with dpkg -x and run from there — the game headless with a
# sample script, finding its data without $BOXWRIGHT_DATA, and the server answering on 127.0.0.1.
#   package.sh BUILD_DIR SOURCE_DIR
set -u
build=$(realpath "$1")
src=$(realpath "$2")
work=$(mktemp -d)
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail=0
bad() { echo "FAIL $*"; fail=1; }
ok() { echo "ok   $*"; }

for tool in cpack dpkg-deb lintian desktop-file-validate appstreamcli file curl; do
  command -v "$tool" >/dev/null || { echo "FAIL $tool is missing (scripts/deps installs it)"; exit 1; }
done

out=$work/out
"$src/scripts/package" --prebuilt "$build" "$out" >"$work/package.log" 2>&1 ||
  { cat "$work/package.log"; echo "FAIL scripts/package"; exit 1; }
game_deb=$(ls "$out"/boxwright_*.deb 2>/dev/null)
server_deb=$(ls "$out"/boxwright-server_*.deb 2>/dev/null)
[ -n "$game_deb" ] || { ls "$out"; echo "FAIL no boxwright package"; exit 1; }
version=$(dpkg-deb -f "$game_deb" Version)

# lintian: no errors (warnings and notes are printed for whoever reads the log).
if lintian --fail-on error "$game_deb" $server_deb \
    >"$work/lintian.log" 2>&1; then ok "lintian finds no errors"; else
  bad "lintian:"; cat "$work/lintian.log"; fi
grep -v '^N:' "$work/lintian.log" | sed 's/^/     /'

# Dependencies come from the linked libraries, not from a hand list.
depends=$(dpkg-deb -f "$game_deb" Depends)
for lib in libsdl2-2.0-0 libbox2d2 liblua5.4-0 libc6; do
  grep -q "$lib" <<<"$depends" || bad "Depends lacks $lib: $depends"
done
ok "computed Depends: $depends"

root=$work/root
mkdir -p "$root"
dpkg -x "$game_deb" "$root"
usr=$root/usr

# Desktop integration, as installed.
app_id=org.boxwright.Boxwright
desktop=$usr/share/applications/$app_id.desktop
metainfo=$usr/share/metainfo/$app_id.metainfo.xml
if desktop-file-validate "$desktop" >"$work/dfv.log" 2>&1 && ! [ -s "$work/dfv.log" ]; then
  ok "desktop-file-validate"; else bad "desktop-file-validate:"; cat "$work/dfv.log"; fi
if appstreamcli validate --no-net --explain "$metainfo" >"$work/asv.log" 2>&1; then
  ok "appstreamcli validate"; else bad "appstreamcli validate:"; cat "$work/asv.log"; fi
grep -qx "MimeType=application/x-boxwright-project;" "$desktop" || bad "the desktop entry claims no project files"
grep -q '<glob pattern="\*.kvb"/>' "$usr/share/mime/packages/boxwright.xml" || bad "no .kvb glob"
grep -q "^Exec=boxwright %f$" "$desktop" || bad "the desktop entry does not pass the file on"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 22 24 32 48 64 128 256 512; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
  file "$png" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || bad "icon $png: $(file "$png")"
done
grep -q "<svg" "$usr/share/icons/hicolor/scalable/apps/$icon.svg" || bad "no scalable icon"
ok "icons at every size"
# Every screenshot the metainfo names was taken, at the size it declares.
shots=$(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/\([^/]*\.png\)</image>.*|\3 \1 \2|p' "$metainfo")
[ -n "$shots" ] || bad "the metainfo names no screenshots"
while read -r name w h; do
  [ -n "$name" ] || continue
  file "$out/screenshots/$name" | grep -q "PNG image data, $w x $h" ||
    bad "screenshot $name: $(file "$out/screenshots/$name")"
done <<<"$shots"
ok "screenshots: $(echo $shots)"

# A manual page per program that names every option its --help shows.
man_covers() { # program page
  local prog=$1 page=$2 opt missing=
  [ -s "$page" ] || { bad "no manual page $page"; return; }
  local text
  text=$(zcat "$page" | sed 's/\\-/-/g')
  for opt in $("$prog" --help 2>&1 | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -- "$opt" <<<"$text" || missing="$missing $opt"
  done
  if [ -n "$missing" ]; then bad "$page lacks$missing"; else ok "$(basename "$page") covers --help"; fi
}

# The installed game: no $BOXWRIGHT_DATA, a fresh home, its data found beside its prefix.
game=$usr/games/boxwright
[ -x "$game" ] || bad "no $game"
[ "$("$game" --version)" = "boxwright $version" ] || bad "--version says '$("$game" --version)', package is $version"
[ "$("$usr/games/boxwright-file" --version)" = "boxwright-file $version" ] || bad "boxwright-file --version"
man_covers "$game" "$usr/share/man/man6/boxwright.6.gz"
man_covers "$usr/games/boxwright-file" "$usr/share/man/man6/boxwright-file.6.gz"
cat > "$work/installed.lua" <<LUA
dofile("$src/samples/falling_boxes.lua")
frames(120)
for _, name in ipairs(falling_boxes) do
  local _, y = pose(name)
  if y - falling_base > 3 then error(name .. " did not fall") end
end
local data = paths().data
if data ~= "$usr/share/boxwright" then error("data read from " .. data) end
if #environment().names < 3 then error("the environments were not found in " .. data) end
language("ru")
if caption("Menu Button") ~= "Меню" then error("no phrase table in " .. data) end
assert(save("Falling Boxes"))
frames(3)
log("installed game ran the sample with its own data")
LUA
run_out=$(env -u BOXWRIGHT_DATA HOME="$work/home" XDG_DATA_HOME= XDG_CONFIG_HOME= XDG_STATE_HOME= \
  "$game" --headless --script "$work/installed.lua" 2>&1)
if grep -q "installed game ran the sample with its own data" <<<"$run_out"; then
  ok "installed game runs the sample headless"; else bad "installed game: $run_out"; fi
saved=$work/home/.local/share/boxwright/saved_projects/Falling_Boxes.kvb
"$usr/games/boxwright-file" check "$saved" >/dev/null 2>&1 && ok "installed boxwright-file checks a save" ||
  bad "boxwright-file check $saved"

# The server package: its service, its user and its data folder, and the server answering.
if [ -z "$server_deb" ]; then
  echo "skip server package: this tree builds no boxwright-server"
  exit $fail
fi
source "$src/tests/package/server_checks.sh"
exit $fail
