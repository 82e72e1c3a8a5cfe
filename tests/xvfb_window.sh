#!/usr/bin/env bash
# What the scripts that drive the real window with real X events share, on top of
# scripts/xvfb.sh: their session, the fields' places, a field's text read back as a user would
# (select all, copy) and the checks. Sourced, not run:
#   xvfb_window_session LOCATOR       the private X server as the display, the tools checked, and
#                                     the build's locator program for xvfb_locate
#   xvfb_locate FIELD                 prints "x y w h", where the field lies in the window, or
#                                     fails with the locator's log (call it as v="$(...)", which
#                                     set -e stops on)
#   xvfb_click X Y W H                a click into the middle of that place in XVFB_APP_WINDOW
#   xvfb_await_focus                  waits (60 s at most) until the X keyboard focus is on
#                                     XVFB_APP_WINDOW, or fails saying so; for a program that
#                                     takes the focus on a click, as a Qt one does without a
#                                     window manager (one under wine leaves it to the pointer)
#   xvfb_clipboard_to FILE            waits (5 s at most) until the clipboard holds something
#                                     other than XVFB_NOTHING, and writes it to FILE
#   xvfb_field_text X Y W H           the field's whole text, or XVFB_NOTHING when none came
#   xvfb_expect NAME EXPECTED ACTUAL  prints "ok" or "FAIL"; a failure sets XVFB_FAILED=1
#   xvfb_end_with_alt_z [PID]         Alt+Z ("&Zamknij"), which must end the program (5 s at most)
#                                     with exit code 0, as PID (the program by default) reports it

source "$(dirname "${BASH_SOURCE[0]}")/../scripts/xvfb.sh"

XVFB_NOTHING="<nothing copied>"
XVFB_FAILED=0

xvfb_window_session() {
    XVFB_LOCATOR="$1"
    xvfb_require Xvfb xdotool xclip
    xvfb_session
}

# From the same build on the same display, so that the places are the window's own.
xvfb_locate() {
    local where
    if ! where="$(xvfb_run "$XVFB_LOCATOR" "$1" 2>"$XVFB_WORK/locate.log")" || [ -z "$where" ]; then
        echo "cannot locate $1:" >&2
        cat "$XVFB_WORK/locate.log" >&2
        return 1
    fi
    printf '%s' "$where"
}

# Without a window manager the focus follows the pointer until the program, on a click, sets it
# on its window. Keys sent before the server has done that reach the program before it knows it
# is active, and its shortcuts (Ctrl+F, Alt+Z) would not take them. Once the server reports the
# focus there, the program has seen the click, and its focus-in comes before any key sent after.
xvfb_await_focus() {
    xvfb_await_window_focus "$XVFB_APP_WINDOW" && return 0
    echo "the window did not take the keyboard" >&2
    return 1
}

# Nothing to wait for after it: X hands a client its events in order, and the program takes
# them in order, so the keys sent after a click reach it after the click.
xvfb_click() {
    xdotool mousemove --window "$XVFB_APP_WINDOW" $(($1 + $3 / 2)) $(($2 + $4 / 2)) click 1
}

xvfb_clipboard_to() {
    local _
    for _ in $(seq 50); do
        if xclip -o -selection clipboard >"$1" 2>/dev/null && [ "$(cat "$1")" != "$XVFB_NOTHING" ]
        then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

xvfb_field_text() {
    printf '%s' "$XVFB_NOTHING" | xclip -selection clipboard >/dev/null 2>&1
    xvfb_click "$@"
    xdotool key --clearmodifiers ctrl+a ctrl+c
    if xvfb_clipboard_to "$XVFB_WORK/field"; then
        cat "$XVFB_WORK/field"
    else
        printf '%s' "$XVFB_NOTHING"
    fi
}

xvfb_expect() {
    if [ "$3" = "$2" ]; then
        echo "ok   $1: \"$3\""
    else
        echo "FAIL $1: expected \"$2\", got \"$3\"" >&2
        XVFB_FAILED=1
    fi
}

xvfb_end_with_alt_z() {
    local waited="${1:-$XVFB_APP_PID}" rc=0 _
    xdotool key --clearmodifiers alt+z
    for _ in $(seq 50); do
        kill -0 "$XVFB_APP_PID" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$XVFB_APP_PID" 2>/dev/null; then
        echo "FAIL Alt+Z did not end the program" >&2
        XVFB_FAILED=1
    else
        wait "$waited" || rc=$?
        XVFB_APP_PID=""
        xvfb_expect "exit code" "0" "$rc"
    fi
}
