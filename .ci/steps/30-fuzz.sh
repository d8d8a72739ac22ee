#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for QUARVEL_FUZZ_SECONDS (default 60),
# QUARVEL_FUZZ_JOBS targets at a time (default 2, one per core). A property that fails, a
# sanitizer report or a crash ends the step with the input that caused it. The corpora grow in
# the build folder from run to run; fuzz/seeds/ gives a target its first inputs.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${QUARVEL_FUZZ_BUILD:-build-ci-fuzz}
seconds=${QUARVEL_FUZZ_SECONDS:-60}
jobs=${QUARVEL_FUZZ_JOBS:-2}
fuzzers=(fuzz_read_number fuzz_calculate_cdv fuzz_calculate_baud_rate fuzz_rate_report
    fuzz_divisor_search fuzz_clock_search fuzz_cli)

CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVEL_WERROR=ON \
    -DQUARVEL_FUZZ=ON -DQUARVEL_GUI=OFF -DQUARVEL_BENCH=OFF -DQUARVEL_WEB=OFF >/dev/null
cmake --build "$build" -j2 --target quarvel_fuzzers

run_fuzzer() {
    local fuzzer=$1
    local corpus="$build/fuzz/corpus/$fuzzer" log="$build/fuzz/$fuzzer.log"
    local options=(-max_total_time="$seconds" -max_len=256 -print_final_stats=1
        -artifact_prefix="$build/fuzz/$fuzzer-")
    [[ -f fuzz/$fuzzer.dict ]] && options+=(-dict="fuzz/$fuzzer.dict")
    local seeds=()
    [[ -d fuzz/seeds/$fuzzer ]] && seeds=("fuzz/seeds/$fuzzer")
    mkdir -p "$corpus"
    if ! "$build/fuzz/$fuzzer" "${options[@]}" "$corpus" "${seeds[@]}" >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "$fuzzer failed; the input is kept under $build/fuzz/" >&2
        return 1
    fi
    local runs
    runs=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 inputs in \2 s/p' "$log")
    echo "== $fuzzer: $runs, nothing found; corpus $(find "$corpus" -type f | wc -l) files"
}

echo "== ${#fuzzers[@]} fuzz targets, ${seconds}s each, $jobs at a time"
status=0 running=0
for fuzzer in "${fuzzers[@]}"; do
    if ((running >= jobs)); then
        wait -n || status=1
        running=$((running - 1))
    fi
    run_fuzzer "$fuzzer" &
    running=$((running + 1))
done
while ((running > 0)); do
    wait -n || status=1
    running=$((running - 1))
done
exit "$status"
