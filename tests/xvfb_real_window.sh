#!/usr/bin/env bash
# The real window on a virtual X display of its own, driven by real X events: a click into a
# length field, "2,5" typed key by key, keypad Enter, then the fields read back through the
# clipboard (select all, copy), and Alt+Z to end the program, which must exit with 0.
# Usage: xvfb_real_window.sh PATH/TO/miarowid PATH/TO/miarowid_locate
# Needs Xvfb, xdotool and xclip; installs nothing.
set -euo pipefail

app="$1"
locator="$2"

source "$(dirname "${BASH_SOURCE[0]}")/../scripts/xvfb.sh"
xvfb_require Xvfb xdotool xclip

xvfb_session
work="$XVFB_WORK"

# Where the fields lie in the window, from the same build on the same display.
locate() {
    local where
    if ! where="$(xvfb_run "$locator" "$1" 2>"$work/locate.log")" || [ -z "$where" ]; then
        echo "cannot locate $1:" >&2
        cat "$work/locate.log" >&2
        return 1
    fi
    printf '%s' "$where"
}
km="$(locate kilometr)"
m="$(locate metr)"
mi="$(locate milaangielska)"
read -r km_x km_y km_w km_h <<<"$km"
read -r m_x m_y m_w m_h <<<"$m"
read -r mi_x mi_y mi_w mi_h <<<"$mi"

xvfb_launch "$work/app.log" "$app"
window="$XVFB_APP_WINDOW"
sleep 0.5

fail=0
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
expect() { # name expected actual
    if [ "$3" = "$2" ]; then
        echo "ok   $1: \"$3\""
    else
        echo "FAIL $1: expected \"$2\", got \"$3\"" >&2
        fail=1
    fi
}

click_into "$km_x" "$km_y" "$km_w" "$km_h"
xdotool type --delay 60 "2,5"
expect "kilometr as typed" "2.5" "$(copied_text "$km_x" "$km_y" "$km_w" "$km_h")"
xdotool key KP_Enter
sleep 0.3
expect "metr" "2500" "$(copied_text "$m_x" "$m_y" "$m_w" "$m_h")"
expect "milaangielska" "1.553427981" "$(copied_text "$mi_x" "$mi_y" "$mi_w" "$mi_h")"
expect "kilometr after Enter" "2.5" "$(copied_text "$km_x" "$km_y" "$km_w" "$km_h")"

# Alt+Z ("&Zamknij") ends the program, with exit code 0.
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
    wait "$XVFB_APP_PID" || rc=$?
    XVFB_APP_PID=""
    expect "exit code" "0" "$rc"
fi
exit "$fail"
