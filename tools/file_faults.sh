#!/usr/bin/env bash
# The real program opening what is not an ordinary file: a FIFO nobody writes to, a
# socket, a device node (made only where mknod is allowed), a name that is not UTF-8,
# each in a temporary folder. For each: how long the whole run took, the box it showed
# and the caption it opened with. The test build of the program (quarvel-autoclose) closes each
# box and the main window as their close boxes would, and reports them on standard error.
#
#   tools/file_faults.sh [BUILD]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
quarvel=$PWD/$build/tests/support/quarvel-autoclose
cmake --build "$build" --target quarvel-autoclose >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/config"
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$work/config

mkfifo "$work/fifo"
python3 -c 'import socket,sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$work/socket"
names=(fifo socket)
if mknod "$work/null-device" c 1 3 2>/dev/null; then
    names+=(null-device)
fi
bad=$(printf 'bad\377name')
: >"$work/$bad"
names+=("$bad")

printf '%-14s %8s  %s\n' "argument" "seconds" "outcome"
for name in "${names[@]}"; do
    start=$(date +%s%N)
    status=0
    errors=$(timeout 20 "$quarvel" "$work/$name" 2>&1 >/dev/null) || status=$?
    end=$(date +%s%N)
    outcome=$(grep '^autoclose:' <<<"$errors" | sed -e 's/^autoclose: //' -e "s|$work/||g" |
        paste -sd ';' -) || true
    # A run that hangs is stopped after 20 s and shows as such.
    ((status != 124)) || outcome="did not end within 20 s"
    printf '%-14s %8.2f  %s\n' "$(printf '%q' "$name")" "$(((end - start) / 1000000))e-3" "$outcome"
done
