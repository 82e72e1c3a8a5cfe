#!/usr/bin/env bash
# The find box and the group copy in the real window, driven by real X key events: Ctrl+F,
# "lokiec", Enter, "2", Enter must show 1.152 in metr; then Ctrl+F, "celsjusz", Enter, "100",
# Enter and Ctrl+Shift+C must put the temperature group on the clipboard, read back with xclip.
# Usage: xvfb_find_and_copy.sh PATH/TO/miarowid PATH/TO/miarowid_locate
# Needs Xvfb, xdotool and xclip; installs nothing.
set -euo pipefail

app="$1"
locator="$2"

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_window.sh"
xvfb_window_session "$locator"
m="$(xvfb_locate metr)"
read -r m_x m_y m_w m_h <<<"$m"

xvfb_launch "$XVFB_WORK/app.log" "$app"

# Two łokcie (0.576 m each) in metres, found without knowing the page or the row; Ctrl+F from
# the field the user clicked into, which gives the window the keyboard.
xvfb_click "$m_x" "$m_y" "$m_w" "$m_h"
xvfb_await_focus
xdotool key --clearmodifiers ctrl+f
xdotool type --delay 60 "lokiec"
xdotool key Return
xdotool type --delay 60 "2"
xdotool key Return
# The commit is done as the program takes the key, before the read-back's click reaches it.
xvfb_expect "metr after 2 in lokiec" "1.152" "$(xvfb_field_text "$m_x" "$m_y" "$m_w" "$m_h")"

# The temperature page, reached the same way, and its whole group copied from the field.
xdotool key --clearmodifiers ctrl+f
xdotool type --delay 60 "celsjusz"
xdotool key Return
xdotool type --delay 60 "100"
xdotool key Return
printf "%s" "$XVFB_NOTHING" | xclip -selection clipboard >/dev/null 2>&1
xdotool key --clearmodifiers ctrl+shift+c
printf 'Skala Celsjusza [C]\t100\nSkala Kelvina [K]\t373.15\nSkala Reaumura [R]\t80\nSkala Fahrenheita [F]\t212\n' \
    >"$XVFB_WORK/expected"
if ! xvfb_clipboard_to "$XVFB_WORK/copied"; then
    echo "FAIL Ctrl+Shift+C put nothing on the clipboard" >&2
    XVFB_FAILED=1
elif cmp -s "$XVFB_WORK/expected" "$XVFB_WORK/copied"; then
    echo "ok   temperature group copied:"
    sed 's/^/       /' "$XVFB_WORK/copied"
else
    echo "FAIL temperature group: expected, then copied (tabs as ^I, line ends as \$):" >&2
    cat -A "$XVFB_WORK/expected" >&2
    cat -A "$XVFB_WORK/copied" >&2
    XVFB_FAILED=1
fi
exit "$XVFB_FAILED"
