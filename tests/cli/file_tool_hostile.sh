#!/usr/bin/env bash
# boxwright-file on hostile input: every case ends with one error line and exit 1, never an
# abort, a hang or a read of gigabytes.
set -u
tool=$(dirname "$1")/boxwright-file
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
# A record stream holding one string: header, string record (id 1), message end.
stream() { printf '\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00\x06\x01\x00\x00\x00'"$1"'\x0b'; }
stream '\x02ok' > "$work/good.bin"
stream '\x03ab\xff' > "$work/latin1.bin"
mkfifo "$work/pipe.kvb"
ln -s /dev/zero "$work/zero.kvb"
truncate -s 2G "$work/huge.kvb"
check() { # name expected-exit expected-text command...
  local name=$1 want=$2 text=$3
  shift 3
  local out rc
  out=$(timeout 20 "$@" 2>&1)
  rc=$?
  if [ "$rc" != "$want" ]; then echo "FAIL $name: exit $rc, wanted $want"; echo "$out" | head -3; fail=1; return; fi
  if ! grep -qF -- "$text" <<<"$out"; then echo "FAIL $name: output lacks '$text'"; echo "$out" | head -3; fail=1; return; fi
  echo "ok   $name"
}
check dump-good 0 '"ok"' "$tool" dump "$work/good.bin"
for cmd in dump check; do
  check "$cmd-not-utf8" 1 "offset 25: string is not valid UTF-8" "$tool" "$cmd" "$work/latin1.bin"
  check "$cmd-fifo" 1 "not a regular file" "$tool" "$cmd" "$work/pipe.kvb"
  check "$cmd-dev-zero" 1 "not a regular file" "$tool" "$cmd" "$work/zero.kvb"
  check "$cmd-sparse" 1 "too large" "$tool" "$cmd" "$work/huge.kvb"
done
exit $fail
