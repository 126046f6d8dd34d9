# Shared by the command-line tests (sourced, so not a test itself): runs a command and checks its
# exit code and a text in its output, printing ok or FAIL; a failure sets fail=1.
fail=0
check() { # name expected-exit expected-text-in-output command...
  local name=$1 want=$2 text=$3
  shift 3
  local out rc
  out=$("$@" 2>&1)
  rc=$?
  if [ "$rc" != "$want" ]; then
    echo "FAIL $name: exit $rc, wanted $want"; echo "$out" | tail -5; fail=1; return
  fi
  if [ -n "$text" ] && ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL $name: output lacks '$text'"; echo "$out" | tail -5; fail=1; return
  fi
  echo "ok   $name"
}
