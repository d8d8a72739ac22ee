#!/usr/bin/env bash
# configure_debian_build.sh BUILD COMPILER TYPE [CMAKE-ARGS...]: configures BUILD as a Debian
# packager's build would be: Debian's hardening flags from dpkg-buildflags (hardening=+all,
# so -D_FORTIFY_SOURCE=2, -fstack-protector-strong, -Wl,-z,relro and -Wl,-z,now among them),
# COMPILER g++ or clang++, build type TYPE (Release, RelWithDebInfo), prefix /usr.
#
#   tools/configure_debian_build.sh build-release g++ Release && cmake --build build-release
set -euo pipefail
if (($# < 3)); then
    echo "usage: tools/configure_debian_build.sh BUILD COMPILER TYPE [CMAKE-ARGS...]" >&2
    exit 2
fi
build=$1 compiler=$2 type=$3
shift 3
cd "$(dirname "$0")/.."
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS CXX=$compiler
# The flags are read when a build folder is first configured; an old cache would keep others.
if [[ -f $build/CMakeCache.txt ]] &&
    ! grep -qxF "CMAKE_CXX_FLAGS:STRING=$CXXFLAGS" "$build/CMakeCache.txt"; then
    rm -rf "$build"
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DCMAKE_INSTALL_PREFIX=/usr "$@" >/dev/null
