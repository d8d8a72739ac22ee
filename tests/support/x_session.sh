#!/usr/bin/env bash
# x_session.sh COMMAND [ARG...]: runs COMMAND in an X session of its own, as a user's desktop
# has one: a private X server (Xvfb, on a display it picks itself) with a window manager
# (openbox) that decorates, places and activates windows. COMMAND finds the session in DISPLAY,
# with Qt's xcb platform; the server and the window manager end with it. The exit status is
# COMMAND's.
set -euo pipefail

work=$(mktemp -d)
started=()
stop_session() {
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${started[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop_session EXIT
# Stopped from outside (a test run's time limit), the session goes too.
trap 'exit 143' TERM
trap 'exit 130' INT

# Waits up to 20 s for a test to pass.
wait_for() {
    for _ in $(seq 200); do
        if "$@"; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Xvfb writes its display number to the given descriptor once it takes clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
started+=($!)
if ! wait_for grep -q . "$work/display"; then
    echo "x_session.sh: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"

# The window manager with its stock settings, not the user's.
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
started+=($!)
# A window manager that runs names itself on the root window.
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
if ! wait_for wm_ready; then
    echo "x_session.sh: openbox did not start:" >&2
    cat "$work/openbox.log" >&2
    exit 1
fi

status=0
QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
