#!/usr/bin/env bash
# A private X server for the scripts that need a real display (the benchmarks, the real-window
# test). Sourced, not run:
#   xvfb_start LOG GEOMETRY [XVFB_ARGS...]
# starts Xvfb on a display number it picks itself (so that several can run at once), without a
# window manager and without TCP, with its output in LOG; it sets XVFB_DISPLAY (":N") and XVFB_PID,
# and returns non-zero, with the log on standard error, when the server does not come up.
# xvfb_stop ends it; the caller calls it from its own exit trap.
#   xvfb_display LOG
# starts a 1024x768 server the same way and makes it the display of every program started after,
# as a real X client: for the tests of the real window.
#   xvfb_require TOOL...
# stops the caller, naming the first tool that is not installed (scripts/test.sh installs them).

XVFB_PID=
XVFB_DISPLAY=

xvfb_require() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "missing $tool (scripts/test.sh installs it)" >&2
            exit 1
        fi
    done
}

xvfb_start() {
    local log="$1" geometry="$2"
    shift 2
    local displayfile
    displayfile="$(mktemp)"
    # Xvfb writes the number of the display it took to the descriptor given.
    Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp "$@" 3>"$displayfile" >"$log" 2>&1 &
    XVFB_PID=$!
    local _
    for _ in $(seq 100); do
        [ -s "$displayfile" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || break # it gave up
        sleep 0.1
    done
    if [ ! -s "$displayfile" ]; then
        rm -f "$displayfile"
        echo "Xvfb did not start ($log):" >&2
        cat "$log" >&2
        return 1
    fi
    XVFB_DISPLAY=":$(head -n1 "$displayfile")"
    rm -f "$displayfile"
}

xvfb_display() {
    xvfb_start "$1" 1024x768x24
    export DISPLAY="$XVFB_DISPLAY" QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
}

xvfb_stop() {
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=
    fi
}
