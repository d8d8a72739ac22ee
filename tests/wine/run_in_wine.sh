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
exec wine "$@"
