#!/bin/sh
# The desktop window while the brush paints, under Xvfb: the game pinned to one core, the eyebrow
# pencil of the makeup screen lifted from the tool panel and swept to and fro along her eyelids for
# 10 s by the mouse. Prints the game's CPU % of one core and, from MV_PRESENT_STATS, the frames
# run, drawn and presented per second and the pixels presented per second.
#
#   bench/window_paint.sh BINARY WIDTHxHEIGHT DISPLAY CORE [extra options]
#
# Xvfb and xdotool run on the other cores; points are at 540 x 960, scaled to the window.
set -eu
bin=$1; size=$2; display=$3; core=$4; shift 4
w=${size%x*}; h=${size#*x}
. "$(dirname "$0")/window_session.sh"
start_game taskset -c "$core" -- "$@"
sleep 13; click 270 619        # home: start
sleep 5; click 397 627         # map: the vanity
sleep 6; click 278 660         # makeup: the bubble brings the tools
sleep 3
# Press on the pencil, lift it onto her brows, then sweep; each move a few milliseconds apart, as
# a mouse sends them.
xdotool mousemove --window "$(win)" "$(sx 330)" "$(sy 860)" mousedown 1
for y in 800 700 600 510; do xdotool mousemove --window "$(win)" "$(sx 330)" "$(sy $y)"; sleep 0.05; done
sweep() {  # one pass to the right and back, 2 px (at 540 x 960) a move
    set --
    for x in $(seq 210 2 370) $(seq 370 -2 210); do set -- "$@" mousemove --window "$(win)" "$(sx "$x")" "$(sy 510)" sleep 0.008; done
    xdotool "$@"
}
sweep
t0=$(ticks); s0=$(last)
end=$(( $(date +%s) + 10 ))
while [ "$(date +%s)" -lt "$end" ]; do sweep; done
t1=$(ticks); s1=$(last)
[ -n "${MV_PAINT_SHOT:-}" ] && import -window root "$MV_PAINT_SHOT"
xdotool mouseup 1
python3 - "$t0" "$t1" "$s0" "$s1" "$(getconf CLK_TCK)" <<'PY'
import json, sys
t0, t1, s0, s1, hz = int(sys.argv[1]), int(sys.argv[2]), json.loads(sys.argv[3]), json.loads(sys.argv[4]), int(sys.argv[5])
span = s1["wall"] - s0["wall"]
print(f"painting: cpu {100.0 * (t1 - t0) / hz / span:.1f} % of a core, frames {(s1['frames'] - s0['frames']) / span:.1f}/s, "
      f"drawn {(s1['drawn'] - s0['drawn']) / span:.1f}/s, presented {(s1['presented'] - s0['presented']) / span:.1f}/s, "
      f"pixels presented {(s1['pixels'] - s0['pixels']) / span / 1e6:.2f} M/s")
PY
kill "$game"; wait "$game" 2>/dev/null || true
