#!/usr/bin/env bash
# A packager's builds: Release with GCC and with clang, each with Debian's hardening flags and
# warnings as errors, so that no compiler, optimisation level or fortification finds a warning
# that `make test` (GCC, RelWithDebInfo, no hardening) does not. Every target is built, tests
# and benchmarks included, as a packager builds them. The GCC Release build is the package's
# (.ci/steps/50-package.sh); its tests run here where they run what this build compiled: not the
# web page's, whose module and page do not depend on the host compiler, and not those labelled
# same_in_every_build, which read files or build rules (source lists, include rules, desktop
# files, shell completion); `make test` has run both kinds. RelWithDebInfo with either
# compiler and Debian's flags builds the same way: `tools/configure_debian_build.sh BUILD
# clang++ RelWithDebInfo -DQUARVEL_WERROR=ON`.
set -euo pipefail
cd "$(dirname "$0")/../.."
for compiler in g++ clang++; do
    build=build-ci-${compiler%++}-release
    [[ $compiler == g++ ]] && build=build-ci-gcc-release
    echo "== $compiler Release with Debian's flags in $build"
    tools/configure_debian_build.sh "$build" "$compiler" Release -DQUARVEL_WERROR=ON
    cmake --build "$build"
done
ctest --test-dir build-ci-gcc-release --output-on-failure -j2 -LE 'web|same_in_every_build'
