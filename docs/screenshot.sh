#!/usr/bin/env bash
# Takes the README's pictures of the window, enlarged so the record panel
# shows: docs/window.png, the example log loaded and its layout set, on the
# first bad line (F8); docs/window-utf8.png, a club's CSV export in UTF-8
# read as CSV, its fields in numbered columns, on a line whose names hold
# letters beyond ASCII; docs/window-detect.png, a contest log whose columns
# were detected (Ctrl+D), with the message that says what was found. Needs a
# built window (make run or make test); xvfb,
# ImageMagick, x11-utils and xdotool come from tools/install-deps.
#   xvfb-run -a -s "-screen 0 1280x800x24" docs/screenshot.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

# shoot PICTURE LAYOUT LOG KEY...: the window with LOG and LAYOUT (none for
# -), after KEYs; the screen where the window stands, so a message over it
# shows too.
shoot() {
  local picture=$1 layout=$2 log=$3
  shift 3
  if [[ $layout == - ]]; then
    "$build/ui/quenlo" "$log" &
  else
    "$build/ui/quenlo" --layout "$layout" "$log" &
  fi
  local window_pid=$!
  local window
  window=$(xdotool search --sync --onlyvisible --name '^Quenlo Converter$' | head -1)
  xdotool windowsize "$window" 1180 720
  xdotool windowmove "$window" 0 0
  xdotool windowfocus --sync "$window"
  sleep 1  # let the count of the whole log and the first paint finish
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.3
  done
  sleep 0.5
  import -window root -crop 1180x720+0+0 +repage "$picture"
  kill "$window_pid"
  wait "$window_pid" 2>/dev/null || true
}

shoot docs/window.png examples/station-log.toml examples/station-log.txt F8
shoot docs/window-utf8.png examples/club-export.toml examples/club-export.csv Down Down Down Down
shoot docs/window-detect.png - tests/data/corpus/cabrillo_WAE-CW_2025_OM2VL_with-QTC.log ctrl+d
