#!/usr/bin/env bash
# A packager's builds: Release and RelWithDebInfo, with GCC and with clang, each with Debian's
# hardening flags and warnings as errors, so that no compiler, optimisation level or
# fortification finds a warning that `make test` (GCC, RelWithDebInfo, no hardening) does not.
# Every target is built, tests and benchmarks included, as a packager builds them. The GCC
# Release build is the package's (.ci/steps/50-package.sh); its tests run here.
set -euo pipefail
cd "$(dirname "$0")/../.."
for compiler in gcc:g++ clang:clang++; do
    for type in Release RelWithDebInfo; do
        build=build-ci-${compiler%%:*}-${type,,}
        echo "== ${compiler#*:} $type with Debian's flags in $build"
        tools/configure_debian_build.sh "$build" "${compiler#*:}" "$type" -DQUARVEL_WERROR=ON
        cmake --build "$build"
    done
done
ctest --test-dir build-ci-gcc-release --output-on-failure -j2
