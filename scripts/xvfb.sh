#!/usr/bin/env bash
# A private X server for the scripts that need a real display (the benchmarks, the real-window
# test). Sourced, not run:
#   xvfb_start LOG GEOMETRY [XVFB_ARGS...]
# starts Xvfb on a display number it picks itself (so that several can run at once), without a
# window manager and without TCP, with its output in LOG; it sets XVFB_DISPLAY (":N") and XVFB_PID,
# and returns non-zero, with the log on standard error, when the server does not come up.
# xvfb_stop ends it, and the program launched on it; the caller calls it from its own exit trap.
#   xvfb_session
# for the tests of the real window: makes a scratch folder XVFB_WORK, starts a 1024x768 server the
# same way (its log in the folder) and makes it the display of every program started after, as a
# real X client. On exit the program, the server and the folder go; a caller with more to end
# defines xvfb_before_end.
#   xvfb_launch LOG PROGRAM [ARGS...]
# starts the program on that display with its output in LOG and waits (XVFB_LAUNCH_SECONDS, 20 by
# default) for its main window, titled "Miarowid"; sets XVFB_APP_PID and XVFB_APP_WINDOW, or
# returns non-zero with LOG.
# A program built for another machine runs under the emulator named by MIAROWID_EMULATOR (the
# build's CMAKE_CROSSCOMPILING_EMULATOR, which CTest passes on); xvfb_run runs any other program
# of the build the same way.
#   xvfb_window_manager
# starts openbox on that display and waits until it names itself on the root window (60 s at
# most); xvfb_stop ends it.
#   xvfb_await_window_focus WINDOW
# waits (60 s at most) until the X keyboard focus is on that window, and fails otherwise.
#   xvfb_await_exit PID
# waits (60 s at most) until that child has ended and returns its exit code, or 124.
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

xvfb_session() {
    XVFB_WORK="$(mktemp -d)"
    trap xvfb_end EXIT
    xvfb_start "$XVFB_WORK/xvfb.log" 1024x768x24
    export DISPLAY="$XVFB_DISPLAY" QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
}

xvfb_end() {
    if declare -F xvfb_before_end >/dev/null; then
        xvfb_before_end || true
    fi
    xvfb_stop
    rm -rf "$XVFB_WORK"
}

xvfb_run() {
    ${MIAROWID_EMULATOR:+"$MIAROWID_EMULATOR"} "$@"
}

xvfb_launch() {
    local log="$1"
    shift
    # Not through xvfb_run: a function in the background is a subshell, and XVFB_APP_PID must be
    # the program's own.
    ${MIAROWID_EMULATOR:+"$MIAROWID_EMULATOR"} "$@" >"$log" 2>&1 &
    XVFB_APP_PID=$!
    XVFB_APP_WINDOW="$(timeout "${XVFB_LAUNCH_SECONDS:-20}" xdotool search --sync --onlyvisible --name '^Miarowid$' | head -n1 || true)"
    if [ -z "$XVFB_APP_WINDOW" ]; then
        echo "the window did not appear" >&2
        cat "$log" >&2
        return 1
    fi
}

xvfb_await_window_focus() {
    local _
    for _ in $(seq 600); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

xvfb_await_exit() {
    local _
    for _ in $(seq 600); do
        if ! kill -0 "$1" 2>/dev/null; then
            wait "$1"
            return
        fi
        sleep 0.1
    done
    return 124
}

XVFB_WM_PID=
xvfb_window_manager() {
    local _
    for _ in $(seq 200); do
        xprop -root >/dev/null 2>&1 && break
        sleep 0.1
    done
    openbox --sm-disable >"$XVFB_WORK/openbox.log" 2>&1 &
    XVFB_WM_PID=$!
    for _ in $(seq 600); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$XVFB_WM_PID" 2>/dev/null || break
        sleep 0.1
    done
    echo "openbox did not start:" >&2
    cat "$XVFB_WORK/openbox.log" >&2
    return 1
}

xvfb_stop() {
    if [ -n "${XVFB_WM_PID:-}" ]; then
        kill "$XVFB_WM_PID" 2>/dev/null || true
        XVFB_WM_PID=
    fi
    if [ -n "${XVFB_APP_PID:-}" ]; then
        kill "$XVFB_APP_PID" 2>/dev/null || true
        XVFB_APP_PID=
    fi
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=
    fi
}
