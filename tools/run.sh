#!/usr/bin/env bash
# What `make run` starts: the window program when it is built, else the command-line calculator.
# With no display to open a window on, it says so and shows the two ways that work without one,
# where Qt would otherwise abort.
set -euo pipefail
build=${QUARVEL_BUILD:-build}
calc=$build/cli/quarvel-calc
example=(cdv --clock 3686400 --baud-index 6 --prescaler x8 --source 0)
if [[ -x $build/shell/quarvel ]]; then
    # A platform chosen by hand (QT_QPA_PLATFORM=offscreen, say) needs no display.
    if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]]; then
        echo "Quarvel's window needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set;" \
            "without one, take a picture of the form offscreen or use the command-line calculator:"
        echo "  QT_QPA_PLATFORM=offscreen $build/tools/quarvel-form-shot form.png --calculate"
        echo "  $calc ${example[*]}"
        exit 1
    fi
    exec "$build/shell/quarvel" "$@"
fi
echo "\$ quarvel-calc ${example[*]}"
"$calc" "${example[@]}"
echo
"$calc" --help
