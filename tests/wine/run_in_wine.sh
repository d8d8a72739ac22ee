#!/usr/bin/env bash
# run_in_wine.sh FOLDER PROGRAM.exe [ARGUMENTS...]: runs a Windows program under Wine in the
# session that wine_session.sh started in FOLDER. CMake's CMAKE_CROSSCOMPILING_EMULATOR, so
# that CTest runs each Windows test program through it.
set -euo pipefail
folder=$1
shift
if [[ ! -f $folder/environment ]]; then
    echo "no Wine session in $folder (tests/wine/wine_session.sh start $folder)" >&2
    exit 1
fi
# shellcheck source=/dev/null
source "$folder/environment"
# Wine's loader is a fixed-address program, and the kernel puts the loader's heap at a random
# distance after it, up to 1 GB. Now and then that heap covers the page at 0x7ffe0000 that every
# Windows process needs for its shared user data: the new process dies before it starts, and
# the program that started it is told "error 1359" (seen in CI, about one start in many
# thousands). Without address randomisation the heap lies just after the loader, far below that
# page. Wine's own child processes inherit the setting.
if setarch -R true 2>/dev/null; then
    exec setarch -R wine "$@"
fi
exec wine "$@"
