#!/usr/bin/env bash
# The real application under random user actions, built with AddressSanitizer and
# UndefinedBehaviorSanitizer: no crash, no sanitizer report, no leak, no box left open.
# A fixed seed, so a failure repeats; QUARVEL_RANDOM_ACTIONS=10000 for the full run.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build-ci-sanitize-app  # shares the sanitizer build of the application step

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVEL_WERROR=ON \
    -DQUARVEL_SANITIZE=ON -DQUARVEL_BENCH=OFF >/dev/null
cmake --build "$build" -j2 --target robustness_tests

export QT_QPA_PLATFORM=offscreen
export QUARVEL_RANDOM_ACTIONS=${QUARVEL_RANDOM_ACTIONS:-3000}
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
"$build/tests/robustness/robustness_tests" --gtest_brief=1 2> >(grep -v 'This plugin does not support' >&2)
