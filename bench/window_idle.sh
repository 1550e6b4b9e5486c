#!/bin/sh
# The desktop window left untouched on the home, map, makeup and dress-up screens, 10 s each, under Xvfb:
# CPU % of one core and, with a build that writes MV_PRESENT_STATS, frames presented and pixels
# presented per second; then the process's peak RSS.
#
#   bench/window_idle.sh BINARY WIDTHxHEIGHT DISPLAY [extra options, e.g. --full-redraw]
#
# The screens are reached by clicks at the places the game puts its buttons at 540 x 960, scaled
# to the window, as a child would: start, the vanity on the map, then on the makeup screen the
# bubble (which brings the tools and the next button) and next. Prints one line per screen.
set -eu
bin=$1; size=$2; display=$3; shift 3
w=${size%x*}; h=${size#*x}
. "$(dirname "$0")/window_session.sh"
start_game -- "$@"
measure() {  # name
    t0=$(ticks); s0=$(last); sleep 10; t1=$(ticks); s1=$(last)
    python3 - "$1" "$t0" "$t1" "$s0" "$s1" "$(getconf CLK_TCK)" <<'PY'
import json, sys
name, t0, t1, s0, s1, hz = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), json.loads(sys.argv[4]), json.loads(sys.argv[5]), int(sys.argv[6])
line = f"{name}: cpu {100.0 * (t1 - t0) / hz / 10:.1f} % of a core"
if "wall" in s0 and "wall" in s1:
    span = s1["wall"] - s0["wall"]
    line += (f", frames {(s1['frames'] - s0['frames']) / span:.1f}/s, presented {(s1['presented'] - s0['presented']) / span:.1f}/s"
             f", pixels presented {(s1['pixels'] - s0['pixels']) / span / 1e6:.2f} M/s")
print(line)
PY
}
sleep 13; measure home
click 270 619; sleep 5; measure map
click 397 627; sleep 6; measure makeup
click 278 660; sleep 3; click 492 46; sleep 7; measure dressup
echo "peak RSS: $(awk '/VmHWM/ {print int($2 / 1024)}' "/proc/$game/status") MB"
kill "$game"; wait "$game" 2>/dev/null || true
