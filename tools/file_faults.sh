#!/usr/bin/env bash
# The real program meeting files that are not what they seem, each in a temporary folder:
#  - opening what is not an ordinary file: a FIFO nobody writes to, a socket, a device node
#    (made only where mknod is allowed), a name that is not UTF-8;
#  - a settings file (Quarvel.conf) that is a FIFO nobody writes to, a socket, or a symbolic
#    link into another folder, as dotfile managers keep it.
# For each: how long the whole run took, the boxes and the window it showed, and for the
# settings file what stands at its name afterwards. The test build of the program
# (quarvel-autoclose) closes each box and the main window as their close boxes would, and
# reports them on standard error. A run that hangs is stopped after 20 s and shows as such.
#
#   tools/file_faults.sh [BUILD] [OTHER_PROGRAM...]      (default: build)
#
# Each OTHER_PROGRAM (another build's quarvel-autoclose, an earlier revision's say) runs the
# same cases in the same run, after this build's program.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
cmake --build "$build" --target quarvel-autoclose >/dev/null
programs=("$PWD/$build/tests/support/quarvel-autoclose" "$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
folder=$(tools/registry_key.sh)

make_socket() {
    python3 -c 'import socket,sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$1"
}

mkfifo "$work/fifo"
make_socket "$work/socket"
names=(fifo socket)
if mknod "$work/null-device" c 1 3 2>/dev/null; then
    names+=(null-device)
fi
bad=$(printf 'bad\377name')
: >"$work/$bad"
names+=("$bad")
: >"$work/a.txt"

# Runs the program with XDG_CONFIG_HOME=$1 and the arguments after it; sets `seconds` and
# `outcome` (the autoclose reports, joined by ";").
run() {
    local config=$1 program=$2 start end status=0 errors
    shift 2
    start=$(date +%s%N)
    errors=$(XDG_CONFIG_HOME=$config timeout 20 "$program" "$@" 2>&1 >/dev/null) || status=$?
    end=$(date +%s%N)
    seconds=$(printf '%.2f' "$(((end - start) / 1000000))e-3")
    outcome=$(grep '^autoclose:' <<<"$errors" | sed -e 's/^autoclose: //' -e "s|$work/||g" |
        paste -sd ';' -) || true
    ((status != 124)) || outcome="did not end within 20 s"
}

# What stands at a settings file's name after a run, and what a link's file holds.
settings_afterwards() {
    local settings=$1
    if [[ -L $settings ]]; then
        printf 'still a link; its file: %s' \
            "$(grep -h '^File1=' "$(readlink -f "$settings")" | sed "s|$work/||")"
    elif [[ -p $settings ]]; then
        printf 'still a FIFO'
    elif [[ -S $settings ]]; then
        printf 'still a socket'
    elif [[ -f $settings ]]; then
        printf 'a regular file'
    else
        printf 'gone'
    fi
}

for program in "${programs[@]}"; do
    ((${#programs[@]} == 1)) || printf '\n%s\n' "$program"
    printf '%-14s %8s  %s\n' "argument" "seconds" "outcome"
    for name in "${names[@]}"; do
        mkdir -p "$work/config"
        run "$work/config" "$program" "$work/$name"
        printf '%-14s %8s  %s\n' "$(printf '%q' "$name")" "$seconds" "$outcome"
    done

    printf '\n%-14s %8s  %s\n' "settings file" "seconds" "outcome"
    for kind in fifo socket link; do
        config=$work/settings-$kind
        rm -rf "$config" "$work/dotfiles"
        mkdir -p "$config/$folder" "$work/dotfiles"
        settings=$config/$folder/Quarvel.conf
        case $kind in
            fifo) mkfifo "$settings" ;;
            socket) make_socket "$settings" ;;
            link)
                printf '[Recent%%20File%%20List]\nFile1=/old.txt\n' >"$work/dotfiles/Quarvel.conf"
                ln -s ../../dotfiles/Quarvel.conf "$settings"
                ;;
        esac
        run "$config" "$program" "$work/a.txt"
        printf '%-14s %8s  %s; %s\n' "$kind" "$seconds" "$outcome" \
            "$(settings_afterwards "$settings")"
    done
done
