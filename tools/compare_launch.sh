#!/usr/bin/env bash
# Launch until the main window is mapped, for two or more builds of the window program side by
# side: on one private Xvfb display without a window manager, taking turns, RUNS runs each after
# 3 warm-up rounds, timed by quarvel-launch-timer as in tools/measure_startup.sh. For checking
# that a change keeps the start-up time.
#
#   tools/compare_launch.sh PROGRAM...      (RUNS=30 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
(($# > 0)) || { echo "usage: tools/compare_launch.sh PROGRAM..." >&2; exit 2; }
if [[ -z ${QUARVEL_LAUNCH_DISPLAY:-} ]]; then
    cmake --build build --target quarvel-launch-timer >/dev/null
    exec env QUARVEL_LAUNCH_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
        "$0" "$@"
fi
runs=${RUNS:-30}
timer=build/tools/quarvel-launch-timer
config=$(mktemp -d)
out=$(mktemp -d)
trap 'rm -rf "$config" "$out"' EXIT
export XDG_CONFIG_HOME=$config
unset DBUS_SESSION_BUS_ADDRESS

for ((run = 0; run < runs + 3; run++)); do
    for ((i = 1; i <= $#; i++)); do
        # A run whose window never came counts for nothing.
        ms=$("$timer" -- "${!i}" 2>/dev/null | awk '/^mapped/ {print $2}' || true)
        if ((run >= 3)) && [[ -n $ms ]]; then
            echo "$ms" >>"$out/$i"
        fi
    done
done

median() { sort -n "$1" | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
printf '%10s %10s %6s  %s\n' "median ms" "min ms" runs program
for ((i = 1; i <= $#; i++)); do
    printf '%10.1f %10.1f %6d  %s\n' "$(median "$out/$i")" "$(sort -n "$out/$i" | head -1)" \
        "$(wc -l <"$out/$i")" "${!i}"
done
