#!/usr/bin/env bash
# The application object, its documents, settings and command line, and the layer's
# window lifetimes under AddressSanitizer and UndefinedBehaviorSanitizer: frames and
# documents delete themselves while their own handlers run, which only a sanitizer
# watches closely enough.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/sanitizer_build.sh
configure_sanitizer_build
build=$sanitizer_build
cmake --build "$build" -j2 --target framework_tests framework_app_tests framework_files_tests \
    about_and_version_tests shell_tests program_tests \
    quarvel quarvel-autoclose

# Qt keeps some start-up allocations until exit; leaks are not what this step is for.
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export QT_QPA_PLATFORM=offscreen
for program in tests/framework/framework_tests tests/framework/app/framework_app_tests \
               tests/shell/about_and_version_tests tests/shell/shell_tests tests/shell/program_tests; do
    "$build/$program" --gtest_brief=1
done
# CFile and archives on real files (the rest of the files program drives the file dialogs).
"$build/tests/framework/files/framework_files_tests" --gtest_filter='Files.*' --gtest_brief=1

# And no leak on the program's own ways out, with no suppression: runs that end before any
# window (where the font configuration may still be loading on its own thread) and runs that
# show the main window and close it.
tools/leak_check_runs.sh "$build" 40 5
