#!/usr/bin/env bash
# The real window on a virtual X display of its own, driven by real X events: a click into a
# length field, "2,5" typed key by key, keypad Enter, then the fields read back through the
# clipboard (select all, copy), and Alt+Z to end the program, which must exit with 0.
# Usage: xvfb_real_window.sh PATH/TO/miarowid PATH/TO/miarowid_locate
# Needs Xvfb, xdotool and xclip; installs nothing.
set -euo pipefail

app="$1"
locator="$2"

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_window.sh"
xvfb_window_session "$locator"

km="$(xvfb_locate kilometr)"
m="$(xvfb_locate metr)"
mi="$(xvfb_locate milaangielska)"
read -r km_x km_y km_w km_h <<<"$km"
read -r m_x m_y m_w m_h <<<"$m"
read -r mi_x mi_y mi_w mi_h <<<"$mi"

xvfb_launch "$XVFB_WORK/app.log" "$app"

xvfb_click "$km_x" "$km_y" "$km_w" "$km_h"
xvfb_await_focus
xdotool type --delay 60 "2,5"
xvfb_expect "kilometr as typed" "2.5" "$(xvfb_field_text "$km_x" "$km_y" "$km_w" "$km_h")"
xdotool key KP_Enter
# The program rewrites the fields as it takes the key; the clicks and keys that read them back
# reach it after that one.
xvfb_expect "metr" "2500" "$(xvfb_field_text "$m_x" "$m_y" "$m_w" "$m_h")"
xvfb_expect "milaangielska" "1.553427981" "$(xvfb_field_text "$mi_x" "$mi_y" "$mi_w" "$mi_h")"
xvfb_expect "kilometr after Enter" "2.5" "$(xvfb_field_text "$km_x" "$km_y" "$km_w" "$km_h")"

# Alt+Z ("&Zamknij") ends the program, with exit code 0.
xvfb_end_with_alt_z
exit "$XVFB_FAILED"
