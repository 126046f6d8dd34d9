#!/usr/bin/env bash
# The source tree keeps its shape: the world core stays the world and the Part base, part
# families reach the editor only through the interfaces in game/parts/common, the project
# records stay plain data, the engine knows nothing of the game, and nobody corrects the
# program's odd spellings.
set -u
src=$2
cd "$src" || { echo "FAIL no source folder $src"; exit 1; }
fail=0
# Every C++ file under a folder (sources in a clean clone; build trees are elsewhere).
files() { find "$@" -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort; }
# Lines of the files under $1 that include a header under one of the folders that follow.
includes_of() {
  local dir=$1; shift
  local pattern
  pattern=$(printf '|%s/' "$@")
  files "$dir" | xargs -r grep -HnE "^[[:space:]]*#[[:space:]]*include[[:space:]]+\"(${pattern:1})"
}
rule() { # name offending-lines
  if [ -n "$2" ]; then echo "FAIL $1:"; echo "$2" | sed 's/^/  /'; fail=1; else echo "ok   $1"; fi
}

core=$(files game/core | wc -l)
limit=36
if [ "$core" -gt "$limit" ]; then
  echo "FAIL game/core holds $core files (at most $limit): only the world, the Part base, the part-kind registry and events belong there"
  files game/core | sed 's/^/  /'
  fail=1
else
  echo "ok   game/core holds $core files"
fi
rule "no part family includes the editor" "$(includes_of game/parts game/editor)"
rule "records include only records and the engine" \
  "$(files game/records | xargs -r grep -HnE '#[[:space:]]*include[[:space:]]+"(game|app|server)/' | grep -v '"game/records/')"
rule "the engine includes no game or program code" "$(includes_of engine game app server)"
# Someone "correcting" one of the program's own spellings (docs/conventions.md) breaks files and
# peers that match them by text.
rule "the program's own spellings are kept" \
  "$(files game app tests | xargs -r grep -HnwE 'PartsCategor(y|ies)|displayedCategory|ReShapeSnaps|moveSensitivity')"
exit $fail
