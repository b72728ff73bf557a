#!/usr/bin/env bash
# Takes docs/window.png: the window, enlarged so the record panel shows, with
# the example log loaded and its layout set, on the first bad line (F8). Needs
# a built window (make run or make test); xvfb, ImageMagick, x11-utils and
# xdotool come from tools/install-deps.
#   xvfb-run -a -s "-screen 0 1280x800x24" docs/screenshot.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
"$build/ui/quenlo" --layout examples/station-log.toml examples/station-log.txt &
window_pid=$!
trap 'kill "$window_pid" 2>/dev/null || true' EXIT
window=$(xdotool search --sync --onlyvisible --name '^Quenlo Converter$' | head -1)
xdotool windowsize "$window" 1180 720
xdotool windowmove "$window" 0 0
xdotool windowfocus --sync "$window"
sleep 1  # let the count of the whole log and the first paint finish
xdotool key F8
sleep 0.5
import -window "$window" docs/window.png
