#!/usr/bin/env bash
# check_windows_archive.sh BUILD WINE_SESSION VERSION: makes the Windows archive from BUILD as
# `make windows` does (cpack -G ZIP), unpacks it, checks that it holds the programs, the licence
# and README.txt, that each program imports Windows's own DLLs only, and runs
# quarvel-calc.exe --version from the unpacked folder under Wine.
set -euo pipefail
build=$1 session=$2 version=$3
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

(cd "$build" && cpack -G ZIP -B "$out/cpack" >/dev/null)
name=quarvel-$version-windows-x86_64
mkdir "$out/unpacked"
(cd "$out/unpacked" && cmake -E tar xf "$out/cpack/$name.zip")
folder=$out/unpacked/$name

listing=$(cd "$folder" && find . -type f | sort | tr '\n' ' ')
expected="./LICENSE.txt ./README.txt ./quarvel-calc.exe "
# The window program, where the build made it.
if [[ -f $build/bin/quarvel.exe ]]; then
    expected+="./quarvel.exe "
fi
if [[ $listing != "$expected" ]]; then
    echo "the archive holds: $listing; expected: $expected" >&2
    exit 1
fi
# Text files for Windows: each line ends in "\r\n".
for text in LICENSE.txt README.txt; do
    if grep -qv $'\r$' "$folder/$text"; then
        echo "$text has a line that does not end in CR LF" >&2
        exit 1
    fi
done

# A clean Windows has its own DLLs and none of the compiler's (libstdc++, libgcc,
# libwinpthread): those are linked into the programs. The window program uses the system's
# windows, common controls and dialogs, print spooler, registry and shell too.
system_dlls=" KERNEL32.dll msvcrt.dll USER32.dll GDI32.dll COMCTL32.dll comdlg32.dll WINSPOOL.DRV ADVAPI32.dll SHELL32.dll "
for program in "$folder"/*.exe; do
    for dll in $(x86_64-w64-mingw32-objdump -p "$program" | awk '/DLL Name:/ {print $3}'); do
        if [[ $system_dlls != *" $dll "* ]]; then
            echo "$(basename "$program") imports $dll, which Windows does not have" >&2
            exit 1
        fi
    done
done

answer=$(cd "$folder" && "$here/../wine/run_in_wine.sh" "$session" ./quarvel-calc.exe --version)
if [[ $answer != "quarvel-calc $version" ]]; then
    echo "quarvel-calc.exe --version from the unpacked archive said: $answer" >&2
    exit 1
fi
echo "$name.zip: $listing; imports only $system_dlls; $answer"
