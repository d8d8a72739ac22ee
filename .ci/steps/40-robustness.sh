#!/usr/bin/env bash
# The real application under random user actions, built with AddressSanitizer and
# UndefinedBehaviorSanitizer: no crash, no sanitizer report, no leak, no box left open.
# A fixed seed, so a failure repeats; QUARVEL_RANDOM_ACTIONS=10000 for the full run.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/sanitizer_build.sh
configure_sanitizer_build
build=$sanitizer_build
cmake --build "$build" -j2 --target robustness_tests

export QT_QPA_PLATFORM=offscreen
export QUARVEL_RANDOM_ACTIONS=${QUARVEL_RANDOM_ACTIONS:-3000}
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
"$build/tests/robustness/robustness_tests" --gtest_brief=1 2> >(grep -v 'This plugin does not support' >&2)
