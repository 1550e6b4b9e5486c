# The shared part of the window benchmarks, sourced by window_idle.sh and window_paint.sh: an Xvfb
# server on DISPLAY a little larger than the window, and the game started in it writing
# MV_PRESENT_STATS. Expects bin, w, h, size and display to be set; start_game takes the command's
# prefix (e.g. taskset -c N) and extra options after a "--".
work=$(mktemp -d)
lock="/tmp/.X${display#:}-lock"
for _ in 1 2 3 4 5 6 7 8 9 10; do [ -e "$lock" ] || break; sleep 1; done  # an earlier run's server
Xvfb "$display" -screen 0 "$((w + 100))x$((h + 100))x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
export DISPLAY="$display"

start_game() {  # [prefix ...] -- [options ...]
    prefix=""
    while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do prefix="$prefix $1"; shift; done
    [ "$#" -gt 0 ] && shift
    # shellcheck disable=SC2086  # the prefix is words on purpose
    MV_PRESENT_STATS="$work/stats.jsonl" $prefix "$bin" --size "$size" --data "$work" --seed 1 "$@" >/dev/null 2>&1 &
    game=$!
}
ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
last() { tail -n 1 "$work/stats.jsonl" 2>/dev/null || echo '{}'; }
sx() { echo $(( $1 * w / 540 )); }
sy() { echo $(( $1 * h / 960 )); }
win() { xdotool search --name Marivellonza | head -n 1; }
click() {  # x y at 540 x 960
    xdotool mousemove --window "$(win)" "$(sx "$1")" "$(sy "$2")" mousedown 1
    sleep 0.1
    xdotool mouseup 1
}
