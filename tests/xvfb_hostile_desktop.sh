#!/usr/bin/env bash
# The real window on a hostile desktop: Wayland asked for with no compositor (the window must open
# on the X server, saying so), no session bus (nothing may be launched that outlives the program),
# and a clipboard owner that is stopped (Ctrl+V, a middle click or the context menu and its Wklej
# must not hold the window: a commit typed after it shows while the owner is still stopped). A
# paste from an owner that answers goes in as ever.
# Usage: xvfb_hostile_desktop.sh PATH/TO/miarowid PATH/TO/miarowid_locate
# Needs Xvfb, xdotool and xclip, and dbus-launch to show a bus launched; installs nothing.
set -euo pipefail

app="$1"
locator="$2"

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_window.sh"
owner=
xvfb_before_end() {
    if [ -n "$owner" ]; then
        kill -CONT "$owner" 2>/dev/null || true
        kill "$owner" 2>/dev/null || true
    fi
}
xvfb_window_session "$locator"
work="$XVFB_WORK"
# No helper of the script asks for a bus either: one launched for the display would serve the
# window's request too.
export DBUS_SESSION_BUS_ADDRESS=disabled:

read -r km_x km_y km_w km_h <<<"$(xvfb_locate kilometr)"
read -r m_x m_y m_w m_h <<<"$(xvfb_locate metr)"

# No compositor in an empty runtime folder, no session bus, a home of its own; every process the
# program starts inherits the mark. The window is looked for as xvfb_launch does, from a shell of
# its own that alone has that environment.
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
read -r XVFB_APP_PID XVFB_APP_WINDOW <"$work/launched"
sleep 0.5

# The processes that carry the mark, besides the program and the shell that launched it: a bus
# launched for the program would be among them from the start. Each one found is ended.
started_by_the_program() {
    local environ pid names=""
    for environ in /proc/[0-9]*/environ; do
        pid="${environ#/proc/}"
        pid="${pid%/environ}"
        if [ "$pid" = "$XVFB_APP_PID" ] || [ "$pid" = "$launcher" ]; then
            continue
        fi
        if grep -qz "^MIAROWID_HOSTILE_MARK=$mark\$" "$environ" 2>/dev/null; then
            names="$names $(cat "/proc/$pid/comm" 2>/dev/null || true)"
            kill "$pid" 2>/dev/null || true
        fi
    done
    printf '%s' "${names# }"
}
xvfb_expect "processes started with the window" "" "$(started_by_the_program)"
xvfb_expect "what Wayland lacked, and where the window went" \
    "miarowid: brak kompozytora Wayland pod adresem „$runtime/wayland-0”; okno otwiera się na serwerze X „$DISPLAY”." \
    "$(head -n1 "$work/app.log")"

# Another client owns the clipboard (or the selection) with TEXT, in the foreground, until someone
# else takes it.
own_clipboard() { # text [selection]
    local selection="${2:-clipboard}"
    printf '%s' "$1" | xclip -quiet -selection "$selection" >/dev/null 2>&1 &
    owner=$!
    for _ in $(seq 50); do
        [ "$(xclip -o -selection "$selection" 2>/dev/null || true)" = "$1" ] && return 0
        sleep 0.1
    done
    xvfb_expect "xclip owns the $selection" "$1" "$(xclip -o -selection "$selection" || true)"
}
# A field's whole text read from the X selection (select all), as xvfb_field_text reads it from
# the clipboard: for when the clipboard's owner is stopped, and nothing may ask it.
selected_text() { # x y w h
    printf '%s' "$XVFB_NOTHING" | xclip -selection primary >/dev/null 2>&1
    xvfb_click "$@"
    xdotool key --clearmodifiers ctrl+a
    local text="$XVFB_NOTHING"
    for _ in $(seq 50); do
        text="$(xclip -o -selection primary 2>/dev/null || true)"
        [ "$text" != "$XVFB_NOTHING" ] && break
        sleep 0.1
    done
    printf '%s' "$text"
}
# Empties a field: its text selected and deleted.
empty_field() { # x y w h
    xvfb_click "$@"
    xdotool key --clearmodifiers ctrl+a BackSpace
}
end_owner() {
    kill -CONT "$owner" 2>/dev/null || true
    kill "$owner" 2>/dev/null || true
    owner=
}

# A paste from an owner that answers.
own_clipboard "2,5"
xvfb_click "$km_x" "$km_y" "$km_w" "$km_h"
xdotool key --clearmodifiers ctrl+a ctrl+v
sleep 0.3
xdotool key KP_Enter
sleep 0.3
xvfb_expect "metr after pasting 2,5 km" "2500" "$(xvfb_field_text "$m_x" "$m_y" "$m_w" "$m_h")"
end_owner

# Types a value into metr and commits it.
commit_in_metr() { # value
    xvfb_click "$m_x" "$m_y" "$m_w" "$m_h"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 60 "$1"
    xdotool key KP_Enter
    sleep 0.3
}

# A stopped owner: Ctrl+V waits on the side, and the window goes on at once. Qt's own paste would
# hold the window for five seconds or more at each of the three presses.
own_clipboard "9"
kill -STOP "$owner"
xvfb_click "$km_x" "$km_y" "$km_w" "$km_h"
xdotool key --clearmodifiers ctrl+a ctrl+v ctrl+v ctrl+v
commit_in_metr 3
xvfb_expect "kilometr while the owner is stopped" "0.003" \
    "$(selected_text "$km_x" "$km_y" "$km_w" "$km_h")"
end_owner

# The same for a middle click, which pastes the selection.
empty_field "$km_x" "$km_y" "$km_w" "$km_h"
own_clipboard "4" primary
xvfb_click "$km_x" "$km_y" "$km_w" "$km_h"
xdotool click 2
sleep 0.3
xdotool key KP_Enter
sleep 0.3
xvfb_expect "metr after a middle click of 4 into kilometr" "4000" \
    "$(xvfb_field_text "$m_x" "$m_y" "$m_w" "$m_h")"
end_owner
empty_field "$km_x" "$km_y" "$km_w" "$km_h"
own_clipboard "8" primary
kill -STOP "$owner"
xvfb_click "$km_x" "$km_y" "$km_w" "$km_h"
xdotool click --repeat 3 2
commit_in_metr 5
xvfb_expect "kilometr while the selection's owner is stopped" "0.005" \
    "$(xvfb_field_text "$km_x" "$km_y" "$km_w" "$km_h")"
end_owner

# The context menu of a field and of the find box's query. Qt opens it only after reading the
# clipboard, and its "Wklej" reads it again: with the owner stopped, neither may hold the window.
menu_shown() { # a visible window of the program besides the main one
    xdotool search --onlyvisible --pid "$XVFB_APP_PID" 2>/dev/null | grep -qvx "$XVFB_APP_WINDOW"
}
wait_for_menu() { # name
    local _
    for _ in $(seq 50); do
        menu_shown && return 0
        sleep 0.1
    done
    xvfb_expect "$1" "a menu" "none"
}
open_menus() {
    if menu_shown; then printf 'open'; fi
}
# Waits until the field shows the text; prints what it shows.
field_shows() { # text x y w h
    local want="$1" text _
    shift
    for _ in $(seq 5); do
        text="$(selected_text "$@")"
        [ "$text" = "$want" ] && break
    done
    printf '%s' "$text"
}

# An owner that answers: the menu opens, and its Wklej pastes.
empty_field "$km_x" "$km_y" "$km_w" "$km_h"
own_clipboard "7"
xvfb_click "$km_x" "$km_y" "$km_w" "$km_h"
xdotool click 3
wait_for_menu "the menu of kilometr"
xdotool key w
xvfb_expect "kilometr after the menu's Wklej" "7" "$(field_shows 7 "$km_x" "$km_y" "$km_w" "$km_h")"
end_owner
# The find box's query, its menu opened with the Menu key; the query read from the selection.
own_clipboard "psi"
xvfb_click "$km_x" "$km_y" "$km_w" "$km_h"
xdotool key --clearmodifiers ctrl+f Menu
wait_for_menu "the menu of the find box's query"
xdotool key w
query="$XVFB_NOTHING"
for _ in $(seq 50); do
    printf '%s' "$XVFB_NOTHING" | xclip -selection primary >/dev/null 2>&1
    xdotool key --clearmodifiers End ctrl+a
    query="$(xclip -o -selection primary 2>/dev/null || true)"
    [ "$query" = psi ] && break
    sleep 0.1
done
xvfb_expect "the query after its menu's Wklej" "psi" "$query"
xdotool key Escape
end_owner

# A stopped owner: the menu waits for it on the side, the window goes on, and a click elsewhere
# drops the menu.
own_clipboard "6"
kill -STOP "$owner"
xvfb_click "$km_x" "$km_y" "$km_w" "$km_h"
xdotool click 3
commit_in_metr 3
xvfb_expect "kilometr after a right click while the owner is stopped" "0.003" \
    "$(selected_text "$km_x" "$km_y" "$km_w" "$km_h")"
xvfb_expect "menus open after a click elsewhere" "" "$(open_menus)"
# The same for the find box's query, and the Menu key.
xvfb_click "$km_x" "$km_y" "$km_w" "$km_h"
xdotool key --clearmodifiers ctrl+f Menu
commit_in_metr 8
xvfb_expect "kilometr after the query's menu while the owner is stopped" "0.008" \
    "$(selected_text "$km_x" "$km_y" "$km_w" "$km_h")"
xvfb_expect "menus open after the find box closed" "" "$(open_menus)"
end_owner

# The menu opened while the owner answered, which stops before Wklej is chosen (Shift+F10 opens
# the menu with its first item active). The window goes on: a key typed after Wklej goes in at
# once, and the paste follows it when the owner answers. Qt's own paste would hold the window
# until then, and the key would come after the paste.
empty_field "$km_x" "$km_y" "$km_w" "$km_h"
own_clipboard "2"
xvfb_click "$km_x" "$km_y" "$km_w" "$km_h"
xdotool key --clearmodifiers shift+F10
wait_for_menu "the menu of kilometr from Shift+F10"
kill -STOP "$owner"
xdotool key w
xdotool type 1
kill -CONT "$owner"
xvfb_expect "kilometr after Wklej, 1 typed while the owner was stopped" "12" \
    "$(field_shows 12 "$km_x" "$km_y" "$km_w" "$km_h")"
end_owner

# Alt+Z ends the program with 0, and nothing it started stays behind.
xvfb_click "$m_x" "$m_y" "$m_w" "$m_h"
xvfb_end_with_alt_z "$launcher"
xvfb_expect "processes left behind" "" "$(started_by_the_program)"
exit "$XVFB_FAILED"
