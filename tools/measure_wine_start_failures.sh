#!/usr/bin/env bash
# How often a Windows program fails to start a child process under Wine (CreateProcess error
# 1359), with the kernel's address randomisation as Wine gets it by default, and without it, as
# tests/wine/run_in_wine.sh runs the tests. Side by side in one Wine session: each round runs
# STREAMS copies of the command-line test that starts quarvel-calc.exe 400 times, once on each
# side, the sides taking turns. A copy stops at its first failed start.
#
#   tools/measure_wine_start_failures.sh [ROUNDS [STREAMS [BUILD]]]   (default 10 3 build-windows)
#
# The failure is rare (it needs the loader's heap to land on one page): on a busy machine it was
# seen a few times in ten thousand starts, and a quiet run may see none on either side.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-10} streams=${2:-3} build=${3:-build-windows}
program=$build/bin/quarvel_cli_tests.exe
[[ -f $program ]] || { echo "build $build first (make windows)" >&2; exit 1; }
scratch=$(mktemp -d -p "$PWD" .measure-wine-start-XXXXXX)
session=$scratch/session
trap 'tests/wine/wine_session.sh stop "$session"; rm -rf "$scratch"' EXIT
tests/wine/wine_session.sh start "$session" >/dev/null

filter=--gtest_filter=CliRandomArguments.JsonOutputAlwaysParses
# shellcheck source=/dev/null
randomised() { (source "$session/environment" && exec wine "$program" "$filter"); }
as_tests_run() { tests/wine/run_in_wine.sh "$session" "$program" "$filter"; }

# One round of one side: STREAMS copies at once, each with its own log.
round() {
    local side=$1 round=$2 stream
    for ((stream = 0; stream < streams; ++stream)); do
        "$side" >"$scratch/$side-$round-$stream.log" 2>&1 &
    done
    wait || true
}

for ((r = 0; r < rounds; ++r)); do
    round randomised "$r"
    round as_tests_run "$r"
done

report() {
    local side=$1 label=$2 logs failed passed copies
    logs=("$scratch/$side"-*.log)
    copies=${#logs[@]}
    failed=$(cat "${logs[@]}" | grep -c "error 1359" || true)
    passed=$(cat "${logs[@]}" | grep -c "^\[  PASSED  \] 1 test" || true)
    printf '%-28s %3d copies, at most %6d starts: %d failed with error 1359; ' \
        "$label:" "$copies" $((copies * 400)) "$failed"
    echo "$((copies - passed - failed)) copies failed otherwise"
}
echo "$rounds rounds of $streams copies at once (load $(cut -d' ' -f1 /proc/loadavg)):"
report randomised "with address randomisation"
report as_tests_run "without (as the tests run)"
