#!/usr/bin/env bash
# run_on_bus.sh PROGRAM: runs accessibility_client.py against PROGRAM on a private D-Bus
# session (which starts the AT-SPI bus when the client first asks for it) and a private
# X server.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
# The system's Python, which holds pyatspi.
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" \
    /usr/bin/python3 "$here/accessibility_client.py" "$program"
