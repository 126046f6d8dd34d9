#!/usr/bin/env bash
# Collection mode: --collect-phrases writes the phrases the game showed while playing as a
# phrase table in the data folder, each its own translation.
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL collect_phrases: $*" >&2; exit 1; }

"$bin" --headless --data-dir "$work/d" --frames 30 --collect-phrases >"$work/out" 2>&1 ||
  fail "the run failed: $(tail -3 "$work/out")"
table="$work/d/local_texts.xml"
[ -s "$table" ] || fail "no phrase table at $table"
for phrase in Menu Play Parts Clear; do
  grep -q "<key>$phrase</key>" "$table" || fail "'$phrase' was shown but not collected"
done
grep -q "<value_ru>Menu</value_ru>" "$table" || fail "a collected phrase is not its own translation"

# Without the option nothing is written.
"$bin" --headless --data-dir "$work/e" --frames 30 >/dev/null 2>&1 || fail "plain run failed"
[ ! -e "$work/e/local_texts.xml" ] || fail "a plain run wrote a phrase table"
echo ok
