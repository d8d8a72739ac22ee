#!/usr/bin/env bash
# check_wayland_app_id.sh PREFIX: under a Wayland compositor the installed window program
# names itself by the installed desktop entry's id, so that docks and window lists show the
# entry's name and icon for its window. A headless Weston of the test's own logs the
# protocol, and the program's xdg_toplevel.set_app_id request is read from that log.
# Skipped (exit 77) without weston (Debian package weston) or Qt's Wayland platform plugin
# (qt6-wayland).
set -uo pipefail
prefix=$1
if ! command -v weston >/dev/null; then
    echo "weston is not installed: not checked"
    exit 77
fi
desktop_files=("$prefix"/share/applications/*.desktop)
id=$(basename "${desktop_files[0]}" .desktop)

runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=
cleanup() {
    [[ -n $weston_pid ]] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT
socket=quarvel-test-$$
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
    --logger-scopes=log,proto --log="$runtime/weston.log" >/dev/null 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [[ -S $runtime/$socket ]] && break
    sleep 0.1
done
if [[ ! -S $runtime/$socket ]]; then
    echo "FAIL: weston did not start" >&2
    cat "$runtime/weston.log" >&2
    exit 1
fi

# The program runs until its window has asked for its app id; then it is ended from outside
# (the installed program has no way of closing itself, and a compositor's close request is not
# what this checks).
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland XDG_CONFIG_HOME=$runtime \
    "$prefix/bin/quarvel" >"$runtime/quarvel.log" 2>&1 &
program_pid=$!
for _ in $(seq 300); do
    grep -q 'set_app_id' "$runtime/weston.log" && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill "$program_pid" 2>/dev/null
wait "$program_pid" 2>/dev/null
if grep -q 'Could not find the Qt platform plugin "wayland"' "$runtime/quarvel.log"; then
    echo "Qt's Wayland platform plugin is not installed (qt6-wayland): not checked"
    exit 77
fi
if ! grep -q 'set_app_id' "$runtime/weston.log"; then
    echo "FAIL: quarvel showed no window under Weston:" >&2
    cat "$runtime/quarvel.log" >&2
    exit 1
fi
app_ids=$(grep -o 'xdg_toplevel@[0-9]*\.set_app_id("[^"]*")' "$runtime/weston.log" |
    sed 's/.*set_app_id("\(.*\)")/\1/' | sort -u)
if [[ $app_ids != "$id" ]]; then
    echo "FAIL: the window's app id is \"$app_ids\", not the desktop entry's \"$id\"" >&2
    exit 1
fi
echo "under Weston the window's app id is $id"
