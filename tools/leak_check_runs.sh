#!/usr/bin/env bash
# Runs the window program, built with the sanitizers, many times over under LeakSanitizer and
# counts the runs that report a leak:
#  - RUNS runs that end before any window is made (`-Embedding -Unregserver`), the shortest
#    way through start-up and teardown, where work still running on a thread of its own meets
#    the teardown;
#  - WINDOW_RUNS runs of the test build (quarvel-autoclose) that show the main window and close
#    it at once.
#
#   tools/leak_check_runs.sh [BUILD] [RUNS] [WINDOW_RUNS]      (defaults: build-asan, 40, 5)
#
# BUILD must be configured with -DQUARVEL_SANITIZE=ON. Exits 1 when any run leaked (the first
# report is printed) or ended otherwise than normally.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
runs=${2:-40}
window_runs=${3:-5}
program=$build/shell/quarvel
autoclose=$build/tests/support/quarvel-autoclose

config=$(mktemp -d)
report=$(mktemp)
first=$(mktemp)
trap 'rm -rf "$config" "$report" "$first"' EXIT
export XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

failed=0
# count_leaks LABEL COUNT COMMAND...: runs COMMAND COUNT times.
count_leaks() {
    local label=$1 count=$2 leaked=0 run status
    shift 2
    for ((run = 1; run <= count; run++)); do
        status=0
        "$@" 2>"$report" || status=$?
        if grep -q 'LeakSanitizer' "$report"; then
            ((leaked += 1))
            [[ -s $first ]] || cp "$report" "$first"
        elif ((status != 0)); then
            echo "$label, run $run, ended with status $status:" >&2
            cat "$report" >&2
            exit 1
        fi
    done
    echo "$label: $leaked of $count runs reported a leak"
    ((leaked == 0)) || failed=1
}

count_leaks "quarvel -Embedding -Unregserver" "$runs" "$program" -Embedding -Unregserver
count_leaks "quarvel, main window shown and closed" "$window_runs" \
    "$autoclose"
if ((failed)); then
    cat "$first"
    exit 1
fi
