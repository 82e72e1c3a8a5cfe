#!/usr/bin/env bash
# The find box and the group copy in the real window, driven by real X key events: Ctrl+F,
# "lokiec", Enter, "2", Enter must show 1.152 in metr; then Ctrl+F, "celsjusz", Enter, "100",
# Enter and Ctrl+Shift+C must put the temperature group on the clipboard, read back with xclip.
# Usage: xvfb_find_and_copy.sh PATH/TO/miarowid PATH/TO/miarowid_locate
# Needs Xvfb, xdotool and xclip; installs nothing.
set -euo pipefail

app="$1"
locator="$2"

source "$(dirname "${BASH_SOURCE[0]}")/../scripts/xvfb.sh"
xvfb_require Xvfb xdotool xclip

xvfb_session
work="$XVFB_WORK"

# Where metr lies in the window, from the same build on the same display.
if ! where="$(xvfb_run "$locator" metr 2>"$work/locate.log")" || [ -z "$where" ]; then
    echo "cannot locate metr:" >&2
    cat "$work/locate.log" >&2
    exit 1
fi
read -r m_x m_y m_w m_h <<<"$where"

xvfb_launch "$work/app.log" "$app"
window="$XVFB_APP_WINDOW"
sleep 0.5

fail=0
nothing="<nothing copied>"
# Waits until the clipboard holds something other than the marker, and writes it to the file.
clipboard_to() { # file
    local _
    for _ in $(seq 50); do
        if xclip -o -selection clipboard >"$1" 2>/dev/null && [ "$(cat "$1")" != "$nothing" ]; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}
field_text() { # x y w h: the field's whole text, selected and copied as a user would
    printf "%s" "$nothing" | xclip -selection clipboard >/dev/null 2>&1
    xdotool mousemove --window "$window" $(($1 + $3 / 2)) $(($2 + $4 / 2)) click 1
    sleep 0.2
    xdotool key --clearmodifiers ctrl+a ctrl+c
    if clipboard_to "$work/field"; then cat "$work/field"; else printf '%s' "$nothing"; fi
}
expect() { # name expected actual
    if [ "$3" = "$2" ]; then
        echo "ok   $1: \"$3\""
    else
        echo "FAIL $1: expected \"$2\", got \"$3\"" >&2
        fail=1
    fi
}

# Two łokcie (0.576 m each) in metres, found without knowing the page or the row; Ctrl+F from
# the field the user clicked into, which gives the window the keyboard.
xdotool mousemove --window "$window" $((m_x + m_w / 2)) $((m_y + m_h / 2)) click 1
sleep 0.2
xdotool key --clearmodifiers ctrl+f
xdotool type --delay 60 "lokiec"
xdotool key Return
xdotool type --delay 60 "2"
xdotool key Return
sleep 0.3
expect "metr after 2 in lokiec" "1.152" "$(field_text "$m_x" "$m_y" "$m_w" "$m_h")"

# The temperature page, reached the same way, and its whole group copied from the field.
xdotool key --clearmodifiers ctrl+f
xdotool type --delay 60 "celsjusz"
xdotool key Return
xdotool type --delay 60 "100"
xdotool key Return
printf "%s" "$nothing" | xclip -selection clipboard >/dev/null 2>&1
xdotool key --clearmodifiers ctrl+shift+c
printf 'Skala Celsjusza [C]\t100\nSkala Kelvina [K]\t373.15\nSkala Reaumura [R]\t80\nSkala Fahrenheita [F]\t212\n' \
    >"$work/expected"
if ! clipboard_to "$work/copied"; then
    echo "FAIL Ctrl+Shift+C put nothing on the clipboard" >&2
    fail=1
elif cmp -s "$work/expected" "$work/copied"; then
    echo "ok   temperature group copied:"
    sed 's/^/       /' "$work/copied"
else
    echo "FAIL temperature group: expected, then copied (tabs as ^I, line ends as \$):" >&2
    cat -A "$work/expected" >&2
    cat -A "$work/copied" >&2
    fail=1
fi
exit "$fail"
