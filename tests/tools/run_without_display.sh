#!/usr/bin/env bash
# `make run` (tools/run.sh) with no display: it says so in one line, shows the two ways that
# work without one, and ends non-zero without Qt's abort. Both ways work as shown, typed into a
# shell in an empty folder.
# Usage: run_without_display.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; printf '%s\n' "$output" >&2; exit 1; }

status=0
output=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    QUARVEL_BUILD="$build" "$source_dir/tools/run.sh" 2>&1) || status=$?
((status != 0)) || fail "run.sh succeeded with no display"
((status < 128)) || fail "run.sh ended by signal $((status - 128))"
grep -qi 'qt\.qpa\|Reinstalling\|Aborted\|core dumped' <<<"$output" && fail "Qt's own failure came through"
[[ $(head -n 1 <<<"$output") == *"needs a display"*"DISPLAY"*"WAYLAND_DISPLAY"* ]] ||
    fail "the first line does not say that there is no display"
[[ $(wc -l <<<"$output") -eq 3 ]] || fail "expected the line and the two ways, 3 lines in all"

shot=$(sed -n 's/^  \(.*quarvel-form-shot.*\)$/\1/p' <<<"$output")
calc=$(sed -n 's/^  \(.*quarvel-calc .*\)$/\1/p' <<<"$output")
[[ -n $shot && -n $calc ]] || fail "the two ways are not both shown"
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM bash -c "$shot") >/dev/null 2>&1 ||
    fail "the picture's command failed: $shot"
[[ $(head -c 8 "$work/form.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] ||
    fail "the picture's command made no PNG"
answer=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY bash -c "$calc") || fail "quarvel-calc failed: $calc"
grep -qx 'CDV 1' <<<"$answer" || fail "quarvel-calc did not answer: $answer"
echo "run.sh without a display: said so (exit $status), and both ways work"
