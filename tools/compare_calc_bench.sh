#!/usr/bin/env bash
# The calculator's benchmarks of this tree beside those of an earlier revision, built alike and
# run in turn, so that a change to the calculator shows what it costs on a machine whose load
# varies. Prints the median CPU time of each benchmark, ROUNDS times for each build.
#
#   tools/compare_calc_bench.sh REVISION [FILTER] [ROUNDS]     (defaults: CalculateCdv, 2)
set -euo pipefail
cd "$(dirname "$0")/.."
revision=${1:?usage: tools/compare_calc_bench.sh REVISION [FILTER] [ROUNDS]}
filter=${2:-CalculateCdv}
rounds=${3:-2}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git archive "$revision" | tar -x -C "$work"

build() {  # SOURCE BUILD
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVEL_GUI=OFF \
        -DQUARVEL_BENCH=ON >/dev/null
    cmake --build "$2" --target quarvel_calc_bench >/dev/null
}
build "$work" "$work/build"
build . build-bench

for ((round = 1; round <= rounds; ++round)); do
    for program in "$work/build/bench/quarvel_calc_bench" build-bench/bench/quarvel_calc_bench; do
        label=$([[ $program == "$work"/* ]] && echo "$revision" || echo "this tree")
        echo "== $label, round $round"
        "$program" --benchmark_filter="$filter" --benchmark_repetitions=5 \
            --benchmark_report_aggregates_only=true 2>/dev/null | awk '/_median/ {print $1, $4, $5}'
    done
done
