#!/usr/bin/env bash
# Memory over a long monkey run: the resident set of the headless game sampled every 10 s while it
# plays EVENTS seeded random events (default 300000), one line a sample:
#   seconds  rss-MB  peak-MB
# and a verdict at the end. Long play must stay flat: the peak of the second half of the run may
# be at most BOUND MB (default 20) above the peak of the first half, whatever the screens did.
#
#   bench/monkey_memory.sh [EVENTS] [SEED] [BOUND]     (uses build/release/marivellonza)
#   MV_GAME=path/to/marivellonza bench/monkey_memory.sh 300000 1 20
set -euo pipefail
cd "$(dirname "$0")/.."
events=${1:-300000}
seed=${2:-1}
bound=${3:-20}
game=${MV_GAME:-build/release/marivellonza}
[ -x "$game" ] || { echo "build the release game first: $game" >&2; exit 2; }

"$game" --headless --monkey "$events" --seed "$seed" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
samples=()
seconds=0
while kill -0 "$pid" 2>/dev/null; do
    if read -r rss peak < <(awk '/^VmRSS/{r=$2} /^VmHWM/{h=$2} END{if (r) print int(r/1024), int(h/1024)}' \
                                "/proc/$pid/status" 2>/dev/null) && [ -n "$rss" ]; then
        printf '%6d s  %4d MB  %4d MB\n' "$seconds" "$rss" "$peak"
        samples+=("$rss")
    fi
    sleep 10
    seconds=$((seconds + 10))
done
wait "$pid" || { echo "the game failed" >&2; exit 1; }
trap - EXIT

count=${#samples[@]}
[ "$count" -ge 4 ] || { echo "too short a run to judge ($count samples)"; exit 0; }
half=$((count / 2))
first=0 second=0
for ((i = 0; i < count; ++i)); do
    v=${samples[$i]}
    if ((i < half)); then ((v > first)) && first=$v; else ((v > second)) && second=$v; fi
done
echo "$events events, seed $seed: peak resident ${first} MB in the first half, ${second} MB in the second"
if ((second > first + bound)); then
    echo "memory grows with play: more than ${bound} MB above the first half" >&2
    exit 1
fi
