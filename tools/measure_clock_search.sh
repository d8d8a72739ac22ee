#!/usr/bin/env bash
# The clocks command's range search against trying every clock, by hyperfine, side by side in one
# run. The search takes every clock of 1 to 50 MHz in 1 Hz steps (49,000,001 clocks) over ten
# rates; the comparison is the same program trying clocks one by one, the divisor search for each
# rate at each clock, on a slice of 10,001 of those clocks given as a list. The script prints
# both times and what trying all 49,000,001 clocks would take at the slice's pace. The goal: the
# search in under a second.
#
#   tools/measure_clock_search.sh [BUILD] [RUNS]    (defaults: build-release, 10)
#
# A BUILD folder that does not exist yet is configured as a Release build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-release}
runs=${2:-10}
if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target quarvel-calc >/dev/null
calc=$build/cli/quarvel-calc
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rates=9600,19200,38400,57600,115200,230400,460800,921600,1M,3M
slice_low=1000000 slice_high=1010000
slice=$(seq -s, "$slice_low" "$slice_high")
search="$calc clocks --rates $rates --range 1M:50M"
one_by_one="$calc clocks --rates $rates --clocks $slice --top 10"

echo "rates: $rates"
echo "search: clocks --rates ... --range 1M:50M (49000001 clocks)"
echo "one by one: clocks --rates ... --clocks $slice_low,...,$slice_high (10001 clocks)"
hyperfine -N --warmup 2 --runs "$runs" --export-json "$work/times.json" "$search" "$one_by_one" \
    >/dev/null 2>&1
# Medians and the fastest runs, in seconds.
read -r search_median search_min slice_median slice_min < <(python3 -c '
import json, sys
results = json.load(open(sys.argv[1]))["results"]
print(" ".join(f"{r[key]:.6f}" for r in results for key in ("median", "min")))' "$work/times.json")
all=$(echo "$slice_median * 49000001 / 10001" | bc -l)
printf 'range search, 49000001 clocks: median %.1f ms (fastest %.1f ms)\n' \
    "$(echo "$search_median * 1000" | bc -l)" "$(echo "$search_min * 1000" | bc -l)"
printf 'one by one, 10001 clocks:      median %.1f ms (fastest %.1f ms)\n' \
    "$(echo "$slice_median * 1000" | bc -l)" "$(echo "$slice_min * 1000" | bc -l)"
printf 'one by one, all 49000001 clocks at that pace: about %.0f s\n' "$all"
if (($(echo "$search_median < 1" | bc -l))); then
    echo "goal (the search in under a second): met"
else
    echo "goal (the search in under a second): NOT met"
fi
