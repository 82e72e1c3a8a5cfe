#!/usr/bin/env bash
# The real window on a hostile desktop: Wayland asked for with no compositor (the window must open
# on the X server, saying so), no session bus (nothing may be launched that outlives the program),
# and a clipboard owner that is stopped (Ctrl+V must not hold the window: a commit typed after it
# shows while the owner is still stopped). A paste from an owner that answers goes in as ever.
# Usage: xvfb_hostile_desktop.sh PATH/TO/miarowid PATH/TO/miarowid_locate
# Needs Xvfb, xdotool and xclip; installs nothing.
set -euo pipefail

app="$1"
locator="$2"

source "$(dirname "${BASH_SOURCE[0]}")/../scripts/xvfb.sh"
xvfb_require Xvfb xdotool xclip

owner=
xvfb_before_end() {
    if [ -n "$owner" ]; then
        kill -CONT "$owner" 2>/dev/null || true
        kill "$owner" 2>/dev/null || true
    fi
}
xvfb_session
work="$XVFB_WORK"

locate() {
    local where
    # Not a bus of its own either: one launched for the display would serve the window's too.
    if ! where="$(DBUS_SESSION_BUS_ADDRESS=disabled: xvfb_run "$locator" "$1" 2>"$work/locate.log")" ||
        [ -z "$where" ]; then
        echo "cannot locate $1:" >&2
        cat "$work/locate.log" >&2
        return 1
    fi
    printf '%s' "$where"
}
read -r km_x km_y km_w km_h <<<"$(locate kilometr)"
read -r m_x m_y m_w m_h <<<"$(locate metr)"

# No compositor in an empty runtime folder, no session bus, a home of its own; every process the
# program starts inherits the mark.
runtime="$work/run"
mkdir -m 700 "$runtime" "$work/home"
mark="miarowid-hostile-$$-$RANDOM"
env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY QT_QPA_PLATFORM=wayland \
    XDG_RUNTIME_DIR="$runtime" HOME="$work/home" MIAROWID_HOSTILE_MARK="$mark" \
    bash -c 'source "$1"; shift; xvfb_launch "$@"; echo "$XVFB_APP_PID $XVFB_APP_WINDOW"; wait' \
    _ "$(dirname "${BASH_SOURCE[0]}")/../scripts/xvfb.sh" "$work/app.log" "$app" >"$work/launched" &
launcher=$!
for _ in $(seq 250); do
    [ -s "$work/launched" ] && break
    kill -0 "$launcher" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$work/launched" ]; then
    echo "FAIL the window did not open on the X server" >&2
    cat "$work/app.log" >&2
    exit 1
fi
read -r XVFB_APP_PID window <"$work/launched"
sleep 0.5

fail=0
expect() { # name expected actual
    if [ "$3" = "$2" ]; then
        echo "ok   $1: \"$3\""
    else
        echo "FAIL $1: expected \"$2\", got \"$3\"" >&2
        fail=1
    fi
}
click_into() { # x y w h
    xdotool mousemove --window "$window" $(($1 + $3 / 2)) $(($2 + $4 / 2)) click 1
    sleep 0.2
}
nothing="<nothing copied>"
copied_text() { # x y w h: the field's whole text, selected and copied as a user would
    printf '%s' "$nothing" | xclip -selection clipboard
    click_into "$@"
    xdotool key --clearmodifiers ctrl+a ctrl+c
    local text="$nothing"
    for _ in $(seq 30); do
        sleep 0.1
        text="$(xclip -o -selection clipboard 2>/dev/null || true)"
        [ "$text" != "$nothing" ] && break
    done
    printf '%s' "$text"
}
# Another client owns the clipboard with TEXT, in the foreground, until someone else takes it.
own_clipboard() { # text
    printf '%s' "$1" | xclip -quiet -selection clipboard >/dev/null 2>&1 &
    owner=$!
    for _ in $(seq 50); do
        [ "$(xclip -o -selection clipboard 2>/dev/null || true)" = "$1" ] && return 0
        sleep 0.1
    done
    echo "FAIL xclip did not take the clipboard" >&2
    fail=1
}

# The processes that carry the mark, besides the program and the shell that launched it: a bus
# launched without the program asking for one would be among them, from the start. Each found
# is ended.
started_by_the_program() {
    local environ pid names=""
    for environ in /proc/[0-9]*/environ; do
        pid="${environ#/proc/}"
        pid="${pid%/environ}"
        [ "$pid" = "$XVFB_APP_PID" ] || [ "$pid" = "$launcher" ] && continue
        if grep -qz "^MIAROWID_HOSTILE_MARK=$mark\$" "$environ" 2>/dev/null; then
            names="$names $(cat "/proc/$pid/comm" 2>/dev/null || true)"
            kill "$pid" 2>/dev/null || true
        fi
    done
    printf '%s' "${names# }"
}
expect "processes started with the window" "" "$(started_by_the_program)"

expect "what Wayland lacked, and where the window went" \
    "miarowid: brak kompozytora Wayland pod adresem „$runtime/wayland-0”; okno otwiera się na serwerze X „$DISPLAY”." \
    "$(head -n1 "$work/app.log")"

# A paste from an owner that answers.
own_clipboard "2,5"
click_into "$km_x" "$km_y" "$km_w" "$km_h"
xdotool key --clearmodifiers ctrl+a ctrl+v
sleep 0.3
xdotool key KP_Enter
sleep 0.3
expect "metr after pasting 2,5 km" "2500" "$(copied_text "$m_x" "$m_y" "$m_w" "$m_h")"
kill "$owner" 2>/dev/null || true
owner=

# A stopped owner: Ctrl+V waits on the side, and the window goes on at once.
own_clipboard "9"
kill -STOP "$owner"
click_into "$km_x" "$km_y" "$km_w" "$km_h"
xdotool key --clearmodifiers ctrl+a ctrl+v
click_into "$m_x" "$m_y" "$m_w" "$m_h"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 60 "3"
xdotool key KP_Enter
sleep 0.3
expect "kilometr while the owner is stopped" "0.003" \
    "$(copied_text "$km_x" "$km_y" "$km_w" "$km_h")"
kill -CONT "$owner" 2>/dev/null || true
kill "$owner" 2>/dev/null || true
owner=

# Alt+Z ends the program with 0, and nothing it started stays behind.
click_into "$m_x" "$m_y" "$m_w" "$m_h"
xdotool key --clearmodifiers alt+z
rc=0
for _ in $(seq 50); do
    kill -0 "$XVFB_APP_PID" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$XVFB_APP_PID" 2>/dev/null; then
    echo "FAIL Alt+Z did not end the program" >&2
    fail=1
else
    wait "$launcher" || rc=$?
    XVFB_APP_PID=""
    expect "exit code" "0" "$rc"
fi
expect "processes left behind" "" "$(started_by_the_program)"
exit "$fail"
