#!/usr/bin/env bash
# Runs a command inside a fresh Xvfb server (24-bit colour, GLX through Mesa) and returns its
# exit code. The server is ours alone and goes away with the command. BW_XVFB_SCREEN sets its
# screen (default 1280x800x24), e.g. for a run on a small display.
set -euo pipefail
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "with_xvfb: xvfb-run is missing (scripts/deps installs xvfb and xauth)" >&2
  exit 1
fi
unset DISPLAY WAYLAND_DISPLAY
exec xvfb-run -a -s "-screen 0 ${BW_XVFB_SCREEN:-1280x800x24} +extension GLX -nolisten tcp" "$@"
