#!/usr/bin/env bash
# Start-up of quarvel.exe under Wine beside the same window written on plain Win32
# (tools/startup/plain_win32_calculator.cpp), in one run on one private Wine session (its own
# Xvfb display without window manager, its own prefix, the wine server kept running): from the
# start of `wine PROGRAM.exe` until the program's main window is mapped on the display, as
# quarvel-launch-timer (the Linux build's) sees it. Both programs pay the same for Wine's own
# start, so the difference between them is what the layer costs. Then the programs' sizes, as
# built and as installed (stripped).
#
#   tools/measure_windows_startup.sh [WINDOWS_BUILD] [RUNS] [LINUX_BUILD]
#                                    (defaults: build-windows, 30, build-release)
#
# A build folder that does not exist yet is configured: the Windows one as `make windows`
# does, the Linux one as a Release build.
set -euo pipefail
cd "$(dirname "$0")/.."
windows_build=${1:-build-windows}
runs=${2:-30}
linux_build=${3:-build-release}

if [[ ! -f $windows_build/build.ninja ]]; then
    cmake -S . -B "$windows_build" -G Ninja --toolchain cmake/x86_64-w64-mingw32.cmake \
        -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$windows_build" --target quarvel quarvel-plain-win32 quarvel-calc >/dev/null
if [[ ! -f $linux_build/build.ninja ]]; then
    cmake -S . -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$linux_build" --target quarvel-launch-timer >/dev/null
timer=$linux_build/tools/quarvel-launch-timer

session=$(mktemp -d)
out=$(mktemp -d)
trap 'tests/wine/wine_session.sh stop "$session"; rm -rf "$out"' EXIT
tests/wine/wine_session.sh start "$session" >/dev/null
# The timer watches the session's own display, whatever display this shell has.
DISPLAY=:$(cat "$session/display")
export DISPLAY
run_in_wine=(tests/wine/run_in_wine.sh "$session")
# The session leaves quarvel.exe's windows to no window manager, as override-redirect windows,
# which the timer does not take for a main window. Here both programs' windows are managed, as on
# a desktop.
"${run_in_wine[@]}" reg add 'HKCU\Software\Wine\AppDefaults\quarvel.exe\X11 Driver' \
    /v Managed /d Y /f >/dev/null 2>&1

programs=("quarvel.exe:$windows_build/bin/quarvel.exe"
    "plain Win32:$windows_build/bin/quarvel-plain-win32.exe")
file_of() { echo "$out/${1// /_}"; }
timed_launch() {
    local attempt result
    for attempt in 1 2 3; do
        result=$("$timer" -- "${run_in_wine[@]}" "$1" 2>"$out/timer.err") && {
            echo "$result"
            return
        }
        echo "retrying $1: $(tail -1 "$out/timer.err")" >&2
    done
    echo "$1 did not show a window" >&2
    return 1
}
# The programs take turns, so that a busy moment of the machine falls on both alike; the first
# three rounds warm the caches and are not counted.
for ((run = 0; run < runs + 3; run++)); do
    for entry in "${programs[@]}"; do
        ms=$(timed_launch "${entry#*:}" | awk '/^mapped/ {print $2}')
        ((run < 3)) || echo "$ms" >>"$(file_of "${entry%%:*}").launch"
    done
done

median() { sort -n "$1" | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
plain_launch=$(median "$(file_of "plain Win32").launch")
echo "Start until the main window is mapped, under Wine ($runs runs each, taking turns):"
printf '%-14s %10s %8s %14s\n' program "median ms" "min ms" "vs plain Win32"
for entry in "${programs[@]}"; do
    file=$(file_of "${entry%%:*}")
    launch=$(median "$file.launch")
    printf '%-14s %10.1f %8.1f %13.2fx\n' "${entry%%:*}" "$launch" "$(sort -n "$file.launch" | head -1)" \
        "$(echo "$launch / $plain_launch" | bc -l)"
done

echo
echo "Sizes (bytes), as built and stripped as the archive and the installer hold them:"
printf '%-26s %10s %10s\n' program built stripped
for program in quarvel.exe quarvel-plain-win32.exe quarvel-calc.exe; do
    x86_64-w64-mingw32-strip -o "$out/$program" "$windows_build/bin/$program"
    printf '%-26s %10d %10d\n' "$program" "$(stat -c %s "$windows_build/bin/$program")" \
        "$(stat -c %s "$out/$program")"
done
