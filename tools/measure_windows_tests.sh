#!/usr/bin/env bash
# What the Windows build adds to `make test`, beside what the Linux part takes, in one run:
#  - a fresh Windows build (`make windows` in an empty folder, ccache off, the archive included);
#  - the Windows tests under Wine (CTest, two at a time, as `make test` runs them), and of those
#    the start of the Wine session (a new prefix on a private Xvfb) and its stop;
#  - the Linux tests of the same tree, run the same way just before;
#  - the size of each Windows program, as built and as packed in the archive.
#
#   tools/measure_windows_tests.sh [BUILD]      (default: build, which must be built already)
#
# The load average of the machine is printed with each figure: on a shared machine other work
# stretches both sides.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[[ -f $build/CTestTestfile.cmake ]] || { echo "build $build first (make test)" >&2; exit 1; }
scratch=$(mktemp -d -p "$PWD" .measure-windows-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
windows=$scratch/build-windows

load() { cut -d' ' -f1 /proc/loadavg; }
seconds() {
    local start=$EPOCHREALTIME
    "$@" >"$scratch/out.log" 2>&1 || { cat "$scratch/out.log" >&2; return 1; }
    awk -v end="$EPOCHREALTIME" -v start="$start" 'BEGIN { printf "%.0f", end - start }'
}

linux_tests=$(seconds ctest --test-dir "$build" -j2)
echo "Linux tests (ctest -j2):          $linux_tests s   (load $(load))"

build_time=$(CCACHE_DISABLE=1 seconds make windows WINDOWS_BUILD="$windows")
echo "Windows build from scratch:       $build_time s   (load $(load))"

windows_tests=$(seconds ctest --test-dir "$windows" -j2)
echo "Windows tests under Wine (-j2):   $windows_tests s   (load $(load))"
sed -n 's/.*Test *#[0-9]*: \(wine_session_st[a-z]*\) .*Passed *\([0-9.]*\) sec/  \1: \2 s/p' \
    "$scratch/out.log"

echo "Windows programs (built; stripped in the archive):"
python3 - "$windows" <<'END'
import pathlib, sys, zipfile
folder = pathlib.Path(sys.argv[1])
archive = next(folder.glob("quarvel-*-windows-x86_64.zip"))
packed = {pathlib.PurePosixPath(i.filename).name: i for i in zipfile.ZipFile(archive).infolist()}
for program in sorted((folder / "bin").glob("*.exe")):
    line = f"  {program.name:28} {program.stat().st_size:>9} bytes"
    if program.name in packed:
        info = packed[program.name]
        line += f"; in the archive {info.file_size} bytes, {info.compress_size} compressed"
    print(line)
print(f"  {archive.name}: {archive.stat().st_size} bytes")
END
