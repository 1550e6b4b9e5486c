#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while.
#   scripts/fuzz.sh [SECONDS_EACH] [TARGET...]     default: 60 s each, every target
# The working corpus grows in build/fuzz/corpus/<target> (seeded from fuzz/corpus/<target>); an
# input that crashes is written to build/fuzz/crashes/<target>/ and the script exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(scene_file property_list settings_file png script)
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang is needed: apt-get install clang libclang-rt-14-dev" >&2
  exit 2
fi
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMV_BUILD_FUZZ=ON -DMV_BUILD_TESTS=OFF -DMV_BUILD_BENCH=OFF >/dev/null
cmake --build build/fuzz
status=0
for target in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$target
  crashes=build/fuzz/crashes/$target
  mkdir -p "$corpus" "$crashes"
  cp -n fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true
  dict=()
  [ -f fuzz/"$target".dict ] && dict=(-dict=fuzz/"$target".dict)
  echo "== $target: $seconds s"
  if ! ASAN_OPTIONS=detect_leaks=1 build/fuzz/fuzz/fuzz_"$target" "${dict[@]}" -max_total_time="$seconds" \
      -timeout=20 -rss_limit_mb=4096 -max_len=65536 -print_final_stats=1 \
      -artifact_prefix="$crashes"/ "$corpus" 2>build/fuzz/"$target".log; then
    status=1
    echo "   crashed: see build/fuzz/$target.log and $crashes/"
  fi
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb|cov:' build/fuzz/"$target".log | tail -3 || true
done
exit $status
