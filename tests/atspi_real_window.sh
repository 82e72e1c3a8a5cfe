#!/usr/bin/env bash
# The real window as a screen reader meets it: a virtual X display and a private session bus of
# their own, the accessibility bus started on it, and a listening AT-SPI client that starts the
# program itself, drives it with real X key events and checks what it hears (atspi_client.py).
# Usage: atspi_real_window.sh [--client NAME.py] PATH/TO/miarowid
#            [--page-fields PATH/TO/miarowid_page_fields] [--expect-failure CHECK ...]
# The client is atspi_client.py unless another one of this folder is named.
# Needs Xvfb, xdotool, dbus-run-session, at-spi2-core and python3-pyatspi; installs nothing.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
client=atspi_client.py
if [ "${1:-}" = --client ]; then
    client="$2"
    shift 2
fi
python=/usr/bin/python3
source "$here/../scripts/xvfb.sh"
xvfb_require Xvfb xdotool dbus-run-session "$python"
if [ ! -x /usr/libexec/at-spi-bus-launcher ] || ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "missing at-spi2-core or python3-pyatspi (scripts/test.sh installs them)" >&2
    exit 1
fi

xvfb_session
work="$XVFB_WORK"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
# The session's own runtime folder, so that the accessibility bus finds no other one's.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The client imports atspi_client.py: no compiled copy of it is left in the source tree.
export PYTHONDONTWRITEBYTECODE=1
dbus-run-session -- "$python" "$here/$client" "$@"
