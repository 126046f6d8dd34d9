#!/usr/bin/env bash
# A scripted run stopped from outside (a supervisor's SIGTERM, a terminal's Ctrl+C) ends at once
# with 128 + the signal, whether the script waits in frames() or loops in plain Lua, and the log
# holds every line up to the stop.
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
printf 'log("looping")\nwhile true do frames(1) end\n' > "$work/frames.lua"
printf 'log("looping")\nlocal n = 0\nwhile true do n = n + 1 end\n' > "$work/plain.lua"
for script in frames plain; do
  for sig in TERM INT; do
    name="$script-$sig"
    dir="$work/$name"
    mkdir -p "$dir"
    "$bin" --headless --data-dir "$dir" --script "$work/$script.lua" >"$dir/out" 2>&1 &
    pid=$!
    # Wait (bounded) until the script has started, then stop it.
    for _ in $(seq 1 200); do
      grep -q looping "$dir/boxwright.log" 2>/dev/null && break
      sleep 0.05
    done
    kill -s "$sig" "$pid"
    for _ in $(seq 1 200); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
      echo "FAIL $name: still running 10 s after SIG$sig"; kill -9 "$pid"; fail=1; continue
    fi
    wait "$pid"
    rc=$?
    want=$((128 + $(kill -l "$sig")))
    if [ "$rc" != "$want" ]; then
      echo "FAIL $name: exit $rc, wanted $want"; cat "$dir/out" | head -5; fail=1; continue
    fi
    if ! grep -qx "Stopped by signal $(kill -l "$sig")" "$dir/boxwright.log"; then
      echo "FAIL $name: the log lacks the stop line"; fail=1; continue
    fi
    echo "ok   $name"
  done
done
exit $fail
