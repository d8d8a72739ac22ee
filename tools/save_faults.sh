#!/usr/bin/env bash
# The real window program saving and ending under faults, on a private X server (Xvfb) where
# xdotool types into it, each case in a temporary folder:
#  - Save (Ctrl+S) of files whose paths are 4,089 to 4,095 bytes long (in a folder of 4,038
#    bytes; the system takes paths of up to 4,095), and of one beside which not even the
#    shortest temporary name fits;
#  - Save of a file owned by another user and group (run as root; others skip it);
#  - SIGTERM, SIGHUP or SIGINT while the program sits idle, while its Open dialog is up, while a
#    save waits in fsync or in rename, and while the profile is written at exit. strace holds
#    those calls for 1.5 s (-e inject=...:delay_enter) and the signal comes 0.3 s into the wait.
# For each: what came of it. A save: the file's bytes, or the box that came up instead, and its
# owner. A signal: how the program ended, the temporary files left beside the document and the
# profile, the document's bytes, and whether the profile holds the run's file.
#
#   tools/save_faults.sh [BUILD] [OTHER_PROGRAM...]      (default: build)
#
# Each OTHER_PROGRAM (another build's shell/quarvel, an earlier revision's say) runs the same
# cases in the same run, after this build's program.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
cmake --build "$build" --target quarvel >/dev/null
programs=("$PWD/$build/shell/quarvel" "$@")
for tool in Xvfb xdotool strace; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display") QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
folder=$(tools/registry_key.sh)
delay=1500000

# Starts the program on a document (under strace when calls are given to delay), with a fresh
# profile folder; sets `pid` (what to wait for), `program_pid` (what to signal) and `window`.
start() {
    local program=$1 document=$2 delayed=${3:-}
    rm -rf "$work/config"
    mkdir -p "$work/config"
    if [[ -n $delayed ]]; then
        XDG_CONFIG_HOME=$work/config strace -qq -o /dev/null -e trace="$delayed" \
            -e inject="$delayed:delay_enter=$delay" -- "$program" "$document" 2>/dev/null &
        pid=$!
        program_pid=
        # strace may start other children first, to find what the kernel offers.
        for _ in $(seq 600); do
            for child in $(cat "/proc/$pid/task/$pid/children" 2>/dev/null); do
                [[ $(readlink -f "/proc/$child/exe") == "$(readlink -f "$program")" ]] &&
                    program_pid=$child
            done
            [[ -n $program_pid ]] && break
            sleep 0.05
        done
    else
        XDG_CONFIG_HOME=$work/config "$program" "$document" 2>/dev/null &
        pid=$!
        program_pid=$pid
    fi
    window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$program_pid" | head -1)
}

# Waits for the started program; sets `ended` to "exit N" or "ended by SIGNAME". A program that
# is still running 10 s after the signal (a background job of a script starts with SIGINT
# ignored, and a program that leaves it so never sees it) is killed, and says so.
finish() {
    local status=0
    {
        for _ in $(seq 200); do
            kill -0 "$program_pid" 2>/dev/null || break
            sleep 0.05
        done
    } 2>/dev/null
    if kill -0 "$program_pid" 2>/dev/null; then
        kill -KILL "$program_pid"
        wait "$pid" 2>/dev/null || true
        ended="still running 10 s after the signal (killed)"
        return
    fi
    { wait "$pid" || status=$?; } 2>/dev/null
    if ((status > 128)); then
        ended="ended by SIG$(kill -l $((status - 128)))"
    else
        ended="exit $status"
    fi
}

# Waits until a name that starts with $2 appears in folder $1 (30 s at most).
wait_for_name() {
    for _ in $(seq 600); do
        compgen -G "$1/$2*" >/dev/null && return 0
        sleep 0.05
    done
    return 1
}

ctrl_key() {
    xdotool windowfocus --sync "$window" key --clearmodifiers "ctrl+$1"
}

# How many windows the program shows.
windows_shown() {
    xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l
}

# Presses Ctrl+S and sets `outcome`: "saved, N bytes" once the file has been replaced, or "a
# box came up" when a second window of the program shows first. A window that has only just
# been mapped may not take the first key yet; the key is pressed again after 2 s of nothing.
save() {
    local document=$1 inode
    inode=$(stat -c %i "$document")
    for _ in 1 2 3 4 5; do
        ctrl_key s
        for _ in $(seq 40); do
            if [[ $(stat -c %i "$document") != "$inode" ]]; then
                outcome="saved, $(stat -c %s "$document") bytes"
                return
            fi
            if (($(windows_shown) > 1)); then
                outcome="a box came up; the file still holds $(stat -c %s "$document") bytes"
                return
            fi
            sleep 0.05
        done
    done
    outcome="nothing happened"
}

# A folder whose path is exactly $1 bytes long, below $work.
deep_folder() {
    local path=$work/long
    mkdir -p "$path"
    while ((${#path} < $1)); do
        local left=$(($1 - ${#path} - 1)) part=200
        ((left <= 200)) && part=$left
        ((left > 200 && left - 200 < 2)) && part=$((left - 2))
        path=$path/$(printf 'd%.0s' $(seq "$part"))
        mkdir -p "$path"
    done
    printf '%s' "$path"
}

for program in "${programs[@]}"; do
    ((${#programs[@]} == 1)) || printf '\n%s\n' "$program"

    printf '%-34s  %s\n' "save" "outcome"
    long=$(deep_folder 4038)
    for total in 4089 4090 4091 4092 4093 4094 4095; do
        document=$long/$(printf 'f%.0s' $(seq $((total - ${#long} - 1))))
        printf 'old contents\n' >"$document"
        start "$program" "$document"
        save "$document"
        printf '%-34s  %s\n' "path of $total bytes" "$outcome"
        kill -TERM "$program_pid"
        finish
        left=$(find "$long" -maxdepth 1 -name '.*.??????' | wc -l)
        ((left == 0)) || echo "  ($left temporary files left)"
        rm -f "$document"
    done
    deepest=$(deep_folder 4092)
    document=$deepest/ab
    printf 'old contents\n' >"$document"
    start "$program" "$document"
    save "$document"
    printf '%-34s  %s\n' "path of 4095 bytes, name of 2" "$outcome"
    kill -TERM "$program_pid"
    finish
    rm -rf "$work/long"

    if ((EUID == 0)); then
        document=$work/owned.txt
        printf 'old contents\n' >"$document"
        chown 1234:2345 "$document"
        chmod 640 "$document"
        start "$program" "$document"
        save "$document"
        printf '%-34s  %s, owner %s, mode %s\n' "file of 1234:2345, mode 640" "$outcome" \
            "$(stat -c %u:%g "$document")" "$(stat -c %a "$document")"
        kill -TERM "$program_pid"
        finish
        rm -f "$document"
    fi

    printf '\n%-34s  %s\n' "signal" "outcome"
    for row in "idle TERM" "idle HUP" "idle INT" "open-dialog TERM" "save-fsync TERM" \
        "save-rename HUP" "profile-write INT"; do
        read -r moment signal <<<"$row"
        rm -rf "$work/files"
        mkdir -p "$work/files"
        document=$work/files/doc.txt
        printf 'old contents\n' >"$document"
        delayed=
        case $moment in
            save-fsync | profile-write) delayed=fsync,fdatasync ;;
            save-rename) delayed=rename,renameat,renameat2 ;;
        esac
        start "$program" "$document" "$delayed"
        case $moment in
            open-dialog)
                for i in $(seq 100); do
                    (($(windows_shown) > 1)) && break
                    ((i % 40 == 1)) && ctrl_key o
                    sleep 0.05
                done
                ;;
            save-*)
                for i in $(seq 100); do
                    compgen -G "$work/files/.doc.txt.*" >/dev/null && break
                    ((i % 40 == 1)) && ctrl_key s
                    sleep 0.05
                done
                ;;
            profile-write)
                # File, Exit, from the keyboard.
                xdotool windowfocus --sync "$window" key --clearmodifiers alt+f
                sleep 0.3
                xdotool key x
                wait_for_name "$work/config/$folder" Quarvel.conf.
                ;;
        esac
        sleep 0.3
        kill "-$signal" "$program_pid"
        finish
        temporaries=$(find "$work/files" "$work/config" -name '.*.??????' -o -name '*.conf.*' |
            wc -l)
        bytes=$(stat -c %s "$document")
        recent=no
        grep -qs "^File1=$document\$" "$work/config/$folder/Quarvel.conf" && recent=yes
        printf '%-34s  %s; temporaries left %d; document %d bytes; profile holds it: %s\n' \
            "$moment, SIG$signal" "$ended" "$temporaries" "$bytes" "$recent"
    done
done
