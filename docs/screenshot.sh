#!/usr/bin/env bash
# Takes docs/window.png: the window with the example log loaded and a few
# columns marked, on a virtual screen. Needs a built window (make run or
# make test); xvfb, ImageMagick and x11-utils come from tools/install-deps.
#   xvfb-run -a -s "-screen 0 1024x768x24" docs/screenshot.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
layout=$(mktemp --suffix=.toml)
trap 'rm -f "$layout"' EXIT
cat > "$layout" <<'LAYOUT'
[columns]
day = [0, 2]
month = [4, 7]
year = [8, 12]
time = [13, 18]
call = [19, 29]
freq = [41, 48]
[choices]
time-format = "hh:mm"
freq-unit = "MHz"
LAYOUT
"$build/ui/quenlo" --layout "$layout" examples/station-log.txt &
window_pid=$!
for _ in $(seq 50); do
  xwininfo -name "Quenlo Converter" > /dev/null 2>&1 && break
  sleep 0.2
done
sleep 1  # let the first paint finish
import -window "Quenlo Converter" docs/window.png
kill "$window_pid"
