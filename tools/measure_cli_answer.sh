#!/usr/bin/env bash
# One whole quarvel-calc answer as a process, side by side with /bin/true, by hyperfine. The
# goals: at most 2 ms, and at most 1.2 times /bin/true. quarvel-calc carries its C++ runtime
# inside and loads only the C library (and libm); the script shows that with the timings.
#
#   tools/measure_cli_answer.sh [BUILD] [ROUNDS] [RUNS]    (defaults: build-release, 5, 200)
#
# The calculator is timed as the package installs it, stripped. The two commands take turns
# in ROUNDS rounds of RUNS runs each, and the goals are judged on the medians of the rounds'
# medians: on a machine that other work keeps busy, a few runs that wait for a core move a
# mean by more than the answer takes, and a busy minute would otherwise fall on one command
# only. A BUILD folder that does not exist yet is configured as a Release build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-release}
rounds=${2:-5}
runs=${3:-200}
if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target quarvel-calc >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
strip -o "$work/quarvel-calc" "$build/cli/quarvel-calc"
answer="$work/quarvel-calc cdv --clock 3686400 --baud-index 6 --prescaler x8 --source 0"

echo "quarvel-calc loads: $(ldd "$work/quarvel-calc" | awk '$1 !~ /^linux-vdso/ {print $1}' | paste -sd' ')"
echo "$answer" | sed "s|$work/||"
$answer
echo
printf '%-6s %16s %16s %8s\n' round "/bin/true ms" "quarvel-calc ms" ratio
printf '%-6s %16s %16s\n' "" "median (min)" "median (min)"
for ((round = 1; round <= rounds; round++)); do
    hyperfine -N --warmup 20 --runs "$runs" --export-csv "$work/$round.csv" /bin/true "$answer" \
        >/dev/null 2>&1
    # command,mean,stddev,median,user,system,min,max; in seconds
    read -r true_median true_min < <(awk -F, 'NR == 2 {print $4, $7}' "$work/$round.csv")
    read -r calc_median calc_min < <(awk -F, 'NR == 3 {print $4, $7}' "$work/$round.csv")
    echo "$true_median $calc_median $(echo "$calc_median / $true_median" | bc -l)" >>"$work/rounds"
    printf '%-6s %8.3f (%5.3f) %8.3f (%5.3f) %7.2fx\n' "$round" "$(echo "$true_median * 1000" | bc -l)" \
        "$(echo "$true_min * 1000" | bc -l)" "$(echo "$calc_median * 1000" | bc -l)" \
        "$(echo "$calc_min * 1000" | bc -l)" "$(echo "$calc_median / $true_median" | bc -l)"
done

median_of() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
calc=$(awk '{print $2}' "$work/rounds" | median_of)
ratio=$(awk '{print $3}' "$work/rounds" | median_of)
verdict() { if (($(echo "$1" | bc -l))); then echo met; else echo "NOT met"; fi; }
echo
echo "quarvel-calc answers in $(printf %.2f "$(echo "$calc * 1000" | bc -l)") ms" \
    "(goal at most 2 ms: $(verdict "$calc <= 0.002")), $(printf %.2f "$ratio") times /bin/true" \
    "(goal at most 1.2: $(verdict "$ratio <= 1.2"))"
