#!/usr/bin/env bash
# wine_session.sh start|stop|add-printer|remove-printer FOLDER: the Wine session that the Windows test programs share for
# one test run, all of it inside FOLDER: a private X display (Xvfb) for windows, a private Wine
# prefix, and its wine server kept running from start to stop, so that each program starts in a
# fraction of a second instead of bringing the prefix up again; and a private print scheduler
# (cupsd on a socket in FOLDER) with one PDF printer, QuarvelPDF, which Wine offers its programs
# as their default printer: the PDFs of its jobs land in FOLDER/printed. run_in_wine.sh runs a
# program in it. CTest starts the session before the first Windows test and stops it after the
# last.
set -euo pipefail
action=$1 folder=$2
run_in_wine=$(dirname "$0")/run_in_wine.sh
# A Windows program in this session, started as the tests' programs are.
in_wine() { "$run_in_wine" "$folder" "$@"; }

# The PDF printer's backend reads its settings from the system's CUPS folder, one file per queue
# URI; the URI carries the scheduler's process id.
readonly pdf_settings_folder=/etc/cups
readonly pdf_backend=/usr/lib/cups/backend/cups-pdf
readonly pdf_ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd

stop() {
    if [[ -f $folder/environment ]]; then
        # shellcheck source=/dev/null
        source "$folder/environment"
        wineserver -k 2>/dev/null || true
    fi
    if [[ -f $folder/xvfb.pid ]]; then
        kill "$(cat "$folder/xvfb.pid")" 2>/dev/null || true
    fi
    if [[ -f $folder/cupsd.pid ]]; then
        local pid
        pid=$(cat "$folder/cupsd.pid")
        kill "$pid" 2>/dev/null || true
        rm -f "$pdf_settings_folder/cups-pdf-quarvel-wine-$pid.conf"
    fi
    rm -rf "$folder"
}

# The session's PDF printer, added to its scheduler as the default printer, or taken out of it
# (a test of printing without a printer does that for a while).
add_printer() {
    [[ -f $folder/cupsd.pid ]] || return 0  # a session without a scheduler has no printer
    export CUPS_SERVER=$folder/cups/cups.sock
    local pid
    pid=$(cat "$folder/cupsd.pid")
    if ! lpadmin -p QuarvelPDF -E -v "cups-pdf:/quarvel-wine-$pid" -P "$pdf_ppd" \
        2>"$folder/cups/lpadmin.err" || ! lpadmin -d QuarvelPDF 2>>"$folder/cups/lpadmin.err"; then
        echo "the PDF printer could not be added: $(cat "$folder/cups/lpadmin.err")" >&2
        exit 1
    fi
}

remove_printer() {
    [[ -f $folder/cupsd.pid ]] || return 0
    export CUPS_SERVER=$folder/cups/cups.sock
    lpadmin -x QuarvelPDF
}

# The scheduler and its printer. Without CUPS, the PDF printer or write access to the settings
# folder, the session has no printer, and says why.
start_printer() {
    local cupsd=/usr/sbin/cupsd
    if [[ ! -x $cupsd ]] || ! command -v lpadmin >/dev/null; then
        echo "no printer in the Wine session: CUPS is not installed"
        return
    fi
    if [[ ! -e $pdf_backend || ! -e $pdf_ppd || ! -w $pdf_settings_folder ]]; then
        echo "no printer in the Wine session: no PDF printer driver, or $pdf_settings_folder not writable"
        return
    fi
    # Settings left by sessions that were stopped without their stop.
    local stale
    for stale in "$pdf_settings_folder"/cups-pdf-quarvel-wine-*.conf; do
        [[ -e $stale ]] || continue
        local owner=${stale##*-wine-}
        kill -0 "${owner%.conf}" 2>/dev/null || rm -f "$stale"
    done
    local cups=$folder/cups
    mkdir -p "$cups"/{spool,cache,state,log} "$folder/printed" "$cups/tmp"
    # The scheduler's helpers run as another user and must reach these folders.
    chmod 755 "$folder" "$cups"
    chmod 1777 "$folder/printed" "$cups/tmp"
    cat >"$cups/cupsd.conf" <<END
Listen $cups/cups.sock
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
MaxJobs 0
PreserveJobHistory Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
END
    cat >"$cups/cups-files.conf" <<END
ServerRoot $cups
RequestRoot $cups/spool
CacheDir $cups/cache
StateDir $cups/state
TempDir $cups/tmp
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
Sandboxing Relaxed
END
    "$cupsd" -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" >"$cups/cupsd.out" 2>&1 &
    local pid=$!
    echo "$pid" >"$folder/cupsd.pid"
    cat >"$pdf_settings_folder/cups-pdf-quarvel-wine-$pid.conf" <<END
Out $folder/printed
AnonDirName $folder/printed
Spool $cups/tmp
Log $cups/log
UserPrefix
END
    export CUPS_SERVER=$cups/cups.sock
    # A busy machine may take many seconds to start the scheduler.
    local tries
    for ((tries = 0; tries < 1200; ++tries)); do
        lpstat -r >/dev/null 2>&1 && break
        sleep 0.05
    done
    if ! lpstat -r >/dev/null 2>&1; then
        echo "the print scheduler did not start within 60 s:" >&2
        cat "$cups/cupsd.out" "$cups/log/error_log" >&2 2>/dev/null || true
        exit 1
    fi
    add_printer
    # Wine's programs find the scheduler through CUPS_SERVER; the tests find the PDFs here.
    cat >>"$folder/environment" <<END
export CUPS_SERVER='$CUPS_SERVER'
export QUARVEL_PRINTED='$folder/printed'
END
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

    # No debugging chatter; no offer to install Mono or Gecko, which the prefix would otherwise
    # wait on for a minute; and no menu builder, which would copy the prefix's file types and
    # Start-menu entries (the installer's test makes one) into the host user's desktop menus.
    cat >"$folder/environment" <<END
export WINEPREFIX='$folder/prefix'
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
export DISPLAY=:$(cat "$folder/display")
END
    start_printer
    # shellcheck source=/dev/null
    source "$folder/environment"
    mkdir "$WINEPREFIX"
    wineserver -p >"$folder/wineserver.log" 2>&1
    # The session's first Wine program makes the prefix and boots it (the service manager, its
    # services, the desktop) before it runs; an empty one does that here. `wineboot --init` would
    # boot it a second time, with a second service manager beside the first: services then
    # register with the wrong one and each start of one waits for a time-out: every window
    # program waited about 10 s at its start for the desktop, and the desktop held on to the
    # program's output about 10 s more after the program's end.
    in_wine cmd /c exit >"$folder/wineboot.log" 2>&1
    # A program that crashes ends at once, with its exit code, instead of waiting for a user to
    # close Wine's crash dialog.
    in_wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        >>"$folder/wineboot.log" 2>&1
    # The display has no window manager, but Wine takes a program's top-level windows to be
    # managed by one and, each time it hides one (a frame at a test's end, every message box),
    # waits about 2 s for the window manager to say that it has let the window go. The programs
    # that make and end many such windows are told that nobody manages them.
    local program
    for program in quarvel.exe form_tests.exe mainframe_win32_tests.exe; do
        in_wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$program\\X11 Driver" /v Managed /d N /f \
            >>"$folder/wineboot.log" 2>&1
    done
    echo "Wine session in $folder: prefix ready, display $DISPLAY"
}

case $action in
    start) start ;;
    stop) stop ;;
    add-printer) add_printer ;;
    remove-printer) remove_printer ;;
    *) echo "usage: wine_session.sh start|stop|add-printer|remove-printer FOLDER" >&2; exit 2 ;;
esac
