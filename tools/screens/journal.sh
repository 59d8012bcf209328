#!/usr/bin/env bash
# Screenshots of the simulator under a real X server (Xvfb), driven by real clicks
# and keys (xdotool), with real pauses: TN-S experiment 1 with Ra = 10 in the middle
# of its fault and after the trip, with the measurement journal open beneath the
# window; then experiment 2 started by Enter in the list, and a result box's tooltip.
#   tools/screens/journal.sh [build-dir] [out-dir]   (default: build, docs)
# Needs the Debian packages xvfb, xdotool and imagemagick (not needed by the build).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="$(cd "${1:-$root/build}" && pwd)/bin"
out="$(mkdir -p "${2:-$root/docs}" && cd "${2:-$root/docs}" && pwd)"
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install xvfb xdotool imagemagick)" >&2; exit 1; }
done
work="$(mktemp -d)"
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 800x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sim=""
cleanup() {
  [ -n "$sim" ] && kill "$sim" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
unset QT_QPA_PLATFORM
# The simulator's settings and kept journal in the scratch folder: the screenshots
# start from a fresh window and leave the developer's own as they were.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
(cd "$work" && exec "$bin/simulator") &
sim=$!
main=$(xdotool search --sync --onlyvisible --name 'ЗОВЕЛУ' | head -1)
# No window manager: the windows go where they are put. The simulator at the top,
# the journal beneath it.
xdotool windowmove "$main" 20 20
sleep 0.5
at() { xdotool mousemove $((20 + $1)) $((20 + $2)); }
click() { at "$1" "$2"; xdotool click 1; sleep 0.3; }
shot() { import -window root "$work/root.png"; convert "$work/root.png" -crop "$2" +repage "$out/$1"; echo "$out/$1"; }

click 240 372                       # Ok1: TN-S confirmed
click 449 230                       # Raa
xdotool key ctrl+a; xdotool type 10
xdotool key ctrl+j                  # the journal
journal=$(xdotool search --sync --onlyvisible --name 'Журнал измерений' | head -1)
xdotool windowsize "$journal" 755 300
xdotool windowmove "$journal" 20 560
xdotool windowfocus "$main"
click 470 380                       # OkTNS: experiment 1, 13 s
sleep 7.5                           # the fault mode, the breaker's poles flashing
shot simulator-run-journal.png 795x860+0+0
sleep 7
shot simulator-after-journal.png 795x860+0+0
click 200 378                       # the list
xdotool key ctrl+a; xdotool type 2; xdotool key Return
sleep 1
at 705 34; sleep 2                  # hover over Ua
shot simulator-tooltip.png 795x560+0+0
