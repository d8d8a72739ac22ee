#!/usr/bin/env bash
# wine_session.sh start|stop FOLDER: the Wine session that the Windows test programs share for
# one test run, all of it inside FOLDER: a private X display (Xvfb) for windows, a private Wine
# prefix, and its wine server kept running from start to stop, so that each program starts in a
# fraction of a second instead of bringing the prefix up again. run_in_wine.sh runs a program in
# it. CTest starts the session before the first Windows test and stops it after the last.
set -euo pipefail
action=$1 folder=$2

stop() {
    if [[ -f $folder/environment ]]; then
        # shellcheck source=/dev/null
        source "$folder/environment"
        wineserver -k 2>/dev/null || true
    fi
    if [[ -f $folder/xvfb.pid ]]; then
        kill "$(cat "$folder/xvfb.pid")" 2>/dev/null || true
    fi
    rm -rf "$folder"
}

start() {
    stop
    mkdir -p "$folder"
    # The background processes write to files of the session, never to CTest's output, which
    # CTest would otherwise wait on until they end.
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$folder/display" \
        >"$folder/xvfb.log" 2>&1 &
    echo $! >"$folder/xvfb.pid"
    for ((tries = 0; tries < 300; ++tries)); do
        [[ -s $folder/display ]] && break
        sleep 0.1
    done
    [[ -s $folder/display ]] || { echo "Xvfb did not start" >&2; cat "$folder/xvfb.log" >&2; exit 1; }

    # No debugging chatter; and no offer to install Mono or Gecko, which the prefix would
    # otherwise wait on for a minute.
    cat >"$folder/environment" <<END
export WINEPREFIX='$folder/prefix'
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml='
export DISPLAY=:$(cat "$folder/display")
END
    # shellcheck source=/dev/null
    source "$folder/environment"
    mkdir "$WINEPREFIX"
    wineserver -p >"$folder/wineserver.log" 2>&1
    wineboot --init >"$folder/wineboot.log" 2>&1
    echo "Wine session in $folder: prefix ready, display $DISPLAY"
}

case $action in
    start) start ;;
    stop) stop ;;
    *) echo "usage: wine_session.sh start|stop FOLDER" >&2; exit 2 ;;
esac
