#!/usr/bin/env bash
# Builds the game (optimised, with its resources) and starts it in a window.
# Extra arguments go to the game, e.g. scripts/play.sh --size 720x1280 --ads simulated
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMV_BUILD_TESTS=OFF -DMV_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target marivellonza
exec build/release/marivellonza "$@"
