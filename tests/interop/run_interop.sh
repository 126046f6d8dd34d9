#!/usr/bin/env bash
# Interop between our codec and Mono's binary formatter, in one direction:
#   mono_to_ours: Mono writes the suite; we decode every file to the content Mono describes.
#   ours_to_mono: we re-encode Mono's files and write our own suite; Mono reads them all back
#                 and describes the same content.
# usage: run_interop.sh DIRECTION PROBE SOURCE_DIR WORK_DIR   (exit 77: no Mono here, skipped)
set -euo pipefail
direction=$1 probe=$2 src=$3 work=$4

if ! command -v mcs >/dev/null || ! command -v mono >/dev/null; then
  echo "mcs or mono not installed: skipping"
  exit 77
fi

rm -rf "$work" && mkdir -p "$work/peer"
# The assembly's name is part of every class's identity in the stream.
mcs -nologo -target:library -out:"$work/peer/Assembly-CSharp.dll" "$src/Records.cs"
mcs -nologo -out:"$work/peer/peer.exe" -r:"$work/peer/Assembly-CSharp.dll" "$src/Peer.cs" "$src/Suite.cs"
peer() { mono "$work/peer/peer.exe" "$@"; }

peer write-suite "$work/mono"
failures=0
check() {  # check NAME EXPECTED_TXT ACTUAL_TXT
  if cmp -s "$2" "$3"; then
    echo "ok   $1"
  else
    echo "FAIL $1"
    diff "$2" "$3" | head -20 || true
    failures=$((failures + 1))
  fi
}

case "$direction" in
  mono_to_ours)
    for f in "$work"/mono/*.kvb; do
      n=$(basename "$f" .kvb)
      if "$probe" describe "$f" >"$work/mono/$n.ours" 2>"$work/mono/$n.err"; then
        check "$n" "$work/mono/$n.txt" "$work/mono/$n.ours"
      else
        echo "FAIL $n: $(cat "$work/mono/$n.err")"; failures=$((failures + 1))
      fi
    done ;;
  ours_to_mono)
    mkdir -p "$work/re"
    for f in "$work"/mono/*.kvb; do
      n=$(basename "$f" .kvb)
      "$probe" reencode "$f" "$work/re/$n.kvb"
      if peer describe "$work/re/$n.kvb" >"$work/re/$n.mono" 2>"$work/re/$n.err"; then
        check "re-encoded $n" "$work/mono/$n.txt" "$work/re/$n.mono"
      else
        echo "FAIL re-encoded $n: $(cat "$work/re/$n.err")"; failures=$((failures + 1))
      fi
    done
    "$probe" write-suite "$work/ours"
    for f in "$work"/ours/*.kvb; do
      n=$(basename "$f" .kvb)
      if peer describe "$f" >"$work/ours/$n.mono" 2>"$work/ours/$n.err"; then
        check "$n" "$work/ours/$n.txt" "$work/ours/$n.mono"
      else
        echo "FAIL $n: $(cat "$work/ours/$n.err")"; failures=$((failures + 1))
      fi
    done ;;
  *) echo "unknown direction $direction" >&2; exit 2 ;;
esac
echo "$failures failure(s)"
[ "$failures" -eq 0 ]
