#!/usr/bin/env bash
# Runs a command inside a fresh Xvfb server (24-bit colour, GLX through Mesa) and returns its
# exit code. The server is ours alone and goes away with the command. BW_XVFB_SCREEN sets its
# screen (default 1280x800x24), e.g. for a run on a small display.
#
# The server picks a free display number itself and tells it through a pipe once it accepts
# connections, so any number of these can start at the same time without racing for a number.
set -euo pipefail
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "with_xvfb: Xvfb is missing (scripts/deps installs xvfb)" >&2
  exit 1
fi
unset DISPLAY WAYLAND_DISPLAY
tmp=$(mktemp -d)
server=
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
mkfifo "$tmp/display"
Xvfb -displayfd 3 -screen 0 "${BW_XVFB_SCREEN:-1280x800x24}" +extension GLX -nolisten tcp \
  3>"$tmp/display" 2>"$tmp/xvfb.log" &
server=$!
# Blocks until the server writes its number (or dies, which closes the pipe empty).
read -r number <"$tmp/display" || true
if [ -z "${number:-}" ]; then
  echo "with_xvfb: Xvfb did not start:" >&2
  cat "$tmp/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$number"
status=0
"$@" || status=$?
exit "$status"
