#!/usr/bin/env bash
# Launch time and idle memory of Quarvel beside what the toolkit costs by itself and beside
# other calculators, in one run on one private Xvfb display: a bare Qt window and Quarvel's
# window written straight on Qt Widgets (both built from tools/startup/), xcalc, galculator
# and gnome-calculator. Launch time is from start until the main window is mapped
# (quarvel-launch-timer's own figure); memory is VmRSS a second after the window came up.
#
#   tools/measure_startup.sh [BUILD] [RUNS]      (defaults: build-release, 30)
#
# A BUILD folder that does not exist yet is configured as a Release build. The script installs
# the programs it compares with (x11-apps, galculator, gnome-calculator) when they are missing;
# they are not needed for building or testing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-release}
runs=${2:-30}

wanted=(xvfb x11-utils bc x11-apps galculator gnome-calculator)
missing=()
for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if ((${#missing[@]} > 0)); then
    sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target quarvel quarvel-launch-timer quarvel-plain-qt \
    quarvel-bare-qt-window >/dev/null
timer=$build/tools/quarvel-launch-timer

# A private display and a private settings folder; no window manager, no session bus.
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
config=$(mktemp -d)
out=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$config" "$out"' EXIT
export DISPLAY=$display XDG_CONFIG_HOME=$config
for _ in $(seq 200); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start on $display" >&2; exit 1; }
unset DBUS_SESSION_BUS_ADDRESS

programs=("Quarvel:$build/shell/quarvel" "plain Qt Widgets:$build/tools/startup/quarvel-plain-qt"
    "bare Qt window:$build/tools/startup/quarvel-bare-qt-window" "xcalc:xcalc"
    "galculator:galculator" "gnome-calculator:gnome-calculator")

# The timer's own figure, from the start of the program until its window is mapped. (A
# stopwatch around the whole timer would also count the X server clearing up after the
# previous run, which for xcalc is longer than its own start.) The programs take turns, so
# that a busy moment of the machine falls on all of them alike.
file_of() { echo "$out/${1// /_}"; }
# A launch that ends without a window (galculator does so now and then) is tried again.
timed_launch() {
    local attempt result
    for attempt in 1 2 3; do
        result=$("$timer" "$@" 2>"$out/timer.err") && { echo "$result"; return; }
        echo "retrying $*: $(tail -1 "$out/timer.err")" >&2
    done
    echo "$* did not show a window" >&2
    return 1
}
for ((run = 0; run < runs + 3; run++)); do
    for entry in "${programs[@]}"; do
        ms=$(timed_launch -- ${entry#*:} | awk '/^mapped/ {print $2}')
        # The first three rounds warm the caches and are not counted.
        ((run < 3)) || echo "$ms" >>"$(file_of "${entry%%:*}").launch"
    done
done
for entry in "${programs[@]}"; do
    for _ in 1 2 3 4 5; do
        timed_launch --rss-after 1000 -- ${entry#*:} | awk '/^rss/ {print $2}'
    done >"$(file_of "${entry%%:*}").rss"
done

median() { sort -n "$1" | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
ratio() { echo "$1 / $2" | bc -l; }

plain=$(file_of "plain Qt Widgets")
plain_launch=$(median "$plain.launch") plain_rss=$(median "$plain.rss")
echo "Launch until the main window is mapped ($runs runs each, taking turns), and resident"
echo "memory one second after it (median of 5 runs), on a private Xvfb display:"
printf '%-18s %10s %8s %12s %8s %12s\n' program "median ms" "min ms" "vs plain Qt" "RSS MB" "vs plain Qt"
for entry in "${programs[@]}"; do
    name=${entry%%:*} file=$(file_of "${entry%%:*}")
    launch=$(median "$file.launch") rss=$(median "$file.rss")
    printf '%-18s %10.1f %8.1f %11.2fx %8.1f %11.2fx\n' "$name" "$launch" \
        "$(sort -n "$file.launch" | head -1)" "$(ratio "$launch" "$plain_launch")" \
        "$(ratio "$rss" 1024)" "$(ratio "$rss" "$plain_rss")"
done

# The goals: the framework layer costs nothing against the same window on plain Qt, and
# Quarvel starts at least 1.3 times as fast as galculator.
quarvel=$(file_of Quarvel)
quarvel_launch=$(median "$quarvel.launch") quarvel_rss=$(median "$quarvel.rss")
galculator_launch=$(median "$(file_of galculator).launch")
verdict() { if (($(echo "$1" | bc -l))); then echo met; else echo "NOT met"; fi; }
echo
echo "Quarvel launch / plain Qt Widgets: $(printf %.2f "$(ratio "$quarvel_launch" "$plain_launch")")" \
    "(goal at most 1.00: $(verdict "$quarvel_launch <= $plain_launch"))"
echo "galculator launch / Quarvel: $(printf %.2f "$(ratio "$galculator_launch" "$quarvel_launch")")" \
    "(goal at least 1.30: $(verdict "$galculator_launch >= 1.3 * $quarvel_launch"))"
echo "Quarvel idle RSS / plain Qt Widgets: $(printf %.2f "$(ratio "$quarvel_rss" "$plain_rss")")" \
    "(goal within 1.10: $(verdict "$quarvel_rss <= 1.1 * $plain_rss"))"
