#!/usr/bin/env bash
# The real window on a hostile desktop: Wayland asked for with no compositor (the window must open
# on the X server, saying so), no session bus (nothing may be launched that outlives the program),
# and a clipboard owner that is stopped (Ctrl+V, a middle click or the context menu and its Wklej
# must not hold the window: a commit typed after it shows while the owner is still stopped). A
# paste from an owner that answers goes in as ever.
# Owners of the suite's own then stall a paste in each way a busy or frozen program does (silent
# after the formats, an incremental transfer stopped, the text late, everything late), through
# every way of pasting: the window answers _NET_WM_PING throughout, the field then holds what the
# owner sent (or nothing, after five seconds), and keys typed meanwhile go in after the paste.
# Usage: xvfb_hostile_desktop.sh PATH/TO/miarowid PATH/TO/miarowid_locate PATH/TO/clipboard_owner
# Needs Xvfb, xdotool and xclip, and dbus-launch to show a bus launched; installs nothing.
set -euo pipefail

app="$1"
locator="$2"
owner_tool="$3"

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
# Once the window has taken the keyboard on a click, the program has started and handled its
# first events, and whatever it launched on the way is running.
xvfb_click "$km_x" "$km_y" "$km_w" "$km_h"
xvfb_await_focus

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
# The focused field's whole text once it is TEXT (5 s at most; what it shows last otherwise), read
# without a click through the selection that a paste waiting for its owner does not use: the X
# selection, which select all fills, or the clipboard, with a copy after it. A paste goes in only
# once that owner has answered.
text_once_pasted() { # text primary|clipboard
    local want="$1" via="$2" text="$XVFB_NOTHING" _
    for _ in $(seq 50); do
        printf '%s' "$XVFB_NOTHING" | xclip -selection "$via" >/dev/null 2>&1
        if [ "$via" = primary ]; then
            xdotool key --clearmodifiers End ctrl+a
        else
            xdotool key --clearmodifiers End ctrl+a ctrl+c
        fi
        text="$(xclip -o -selection "$via" 2>/dev/null || true)"
        [ "$text" = "$want" ] && break
        sleep 0.1
    done
    printf '%s' "$text"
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
# The field writes the decimal comma as a point.
xvfb_expect "kilometr after pasting 2,5" "2.5" "$(text_once_pasted 2.5 primary)"
# The commit is done as the program takes the key, before the read-back's click reaches it.
xdotool key KP_Enter
xvfb_expect "metr after pasting 2,5 km" "2500" "$(xvfb_field_text "$m_x" "$m_y" "$m_w" "$m_h")"
end_owner

# Types a value into metr and commits it.
commit_in_metr() { # value
    xvfb_click "$m_x" "$m_y" "$m_w" "$m_h"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 60 "$1"
    xdotool key KP_Enter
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
xvfb_expect "kilometr after a middle click of 4" "4" "$(text_once_pasted 4 clipboard)"
xdotool key KP_Enter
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
xvfb_expect "the query after its menu's Wklej" "psi" "$(text_once_pasted psi primary)"
# Shift+F10 opens it as well; Escape closes the menu, then the box.
xdotool key --clearmodifiers shift+F10
wait_for_menu "the menu of the find box's query from Shift+F10"
xdotool key Escape Escape
end_owner

# A stopped owner: the menu opens at once all the same, and the window goes on.
own_clipboard "6"
kill -STOP "$owner"
xvfb_click "$km_x" "$km_y" "$km_w" "$km_h"
xdotool click 3
wait_for_menu "the menu of kilometr while the owner is stopped"
xdotool key Escape
commit_in_metr 3
xvfb_expect "kilometr after a right click while the owner is stopped" "0.003" \
    "$(selected_text "$km_x" "$km_y" "$km_w" "$km_h")"
xvfb_expect "menus open after Escape" "" "$(open_menus)"
# The same for the find box's query, and the Menu key; Escape closes the menu, then the box.
xvfb_click "$km_x" "$km_y" "$km_w" "$km_h"
xdotool key --clearmodifiers ctrl+f Menu
wait_for_menu "the menu of the find box's query while the owner is stopped"
xdotool key Escape Escape
commit_in_metr 8
xvfb_expect "kilometr after the query's menu while the owner is stopped" "0.008" \
    "$(selected_text "$km_x" "$km_y" "$km_w" "$km_h")"
xvfb_expect "menus open after the find box closed" "" "$(open_menus)"
# And Shift+F10 there.
xvfb_click "$km_x" "$km_y" "$km_w" "$km_h"
xdotool key --clearmodifiers ctrl+f shift+F10
wait_for_menu "the menu of the find box's query from Shift+F10 while the owner is stopped"
xdotool key Escape Escape
commit_in_metr 6
xvfb_expect "kilometr after the query's Shift+F10 while the owner is stopped" "0.006" \
    "$(selected_text "$km_x" "$km_y" "$km_w" "$km_h")"
xvfb_expect "menus open after the find box closed, Shift+F10" "" "$(open_menus)"
end_owner

# The menu opened while the owner answered, which stops before Wklej is chosen (Shift+F10 opens
# the menu with its first item active). The window goes on, and a key typed after Wklej waits
# behind the paste: it goes in after the paste once the owner answers, in the order typed.
empty_field "$km_x" "$km_y" "$km_w" "$km_h"
own_clipboard "2"
xvfb_click "$km_x" "$km_y" "$km_w" "$km_h"
xdotool key --clearmodifiers shift+F10
wait_for_menu "the menu of kilometr from Shift+F10"
kill -STOP "$owner"
xdotool key w
xdotool type 1
kill -CONT "$owner"
xvfb_expect "kilometr after Wklej, 1 typed while the owner was stopped" "21" \
    "$(field_shows 21 "$km_x" "$km_y" "$km_w" "$km_h")"
end_owner

# Owners of the suite's own (clipboard_owner), and the window's answers to _NET_WM_PING watched
# while each one keeps a paste waiting: every ping must come back within 200 ms (a second where
# the window and the watch run under an emulator, still well short of the five seconds a window
# held by the owner would take).
ping_limit=200
[ -n "${MIAROWID_EMULATOR:-}" ] && ping_limit=1000
start_owner() { # mode CLIPBOARD|PRIMARY text
    : >"$work/owner.log"
    ${MIAROWID_EMULATOR:+"$MIAROWID_EMULATOR"} "$owner_tool" own "$1" "$2" "$3" \
        >"$work/owner.log" 2>&1 &
    owner=$!
    await_line "$work/owner.log" owning
}
# Waits (10 s at most) until FILE has LINE COUNT times or more.
await_line() { # file line [count]
    local n="${3:-1}" _
    for _ in $(seq 100); do
        [ "$(grep -cx "$2" "$1" 2>/dev/null || true)" -ge "$n" ] && return 0
        sleep 0.1
    done
    xvfb_expect "\"$2\" in $(basename "$1")" "$2" "$(tail -n1 "$1" 2>/dev/null || true)"
    return 1
}
pinger=
start_pings() {
    rm -f "$work/stop-pings"
    : >"$work/pings.log"
    ${MIAROWID_EMULATOR:+"$MIAROWID_EMULATOR"} "$owner_tool" ping "$XVFB_APP_WINDOW" \
        "$work/stop-pings" >"$work/pings.log" 2>&1 &
    pinger=$!
}
stop_pings() { # name
    touch "$work/stop-pings"
    wait "$pinger" || true
    pinger=
    local last verdict
    last="$(tail -n1 "$work/pings.log")"
    verdict="$last"
    if [[ "$last" =~ ^slowest\ ([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -le "$ping_limit" ] \
        && [ "$(grep -cx answered "$work/pings.log")" -ge 5 ]; then
        verdict="answered within $ping_limit ms"
    fi
    xvfb_expect "$1: pings while the paste waits" "answered within $ping_limit ms" "$verdict"
    echo "     $(grep -cx answered "$work/pings.log") pings, $last ms"
}
xvfb_before_end() {
    if [ -n "$owner" ]; then
        kill -CONT "$owner" 2>/dev/null || true
        kill "$owner" 2>/dev/null || true
    fi
    if [ -n "$pinger" ]; then
        touch "$work/stop-pings"
        kill "$pinger" 2>/dev/null || true
    fi
}

# Each way of pasting into a field, the owner answering the formats and never the text: the
# paste is dropped after five seconds, the window answering throughout, and the field takes keys.
silent_paste() { # name selection keys|click2|menu
    empty_field "$km_x" "$km_y" "$km_w" "$km_h"
    start_owner silent "$2" "9"
    xvfb_click "$km_x" "$km_y" "$km_w" "$km_h"
    case "$3" in
    click2) xdotool click 2 ;;
    menu)
        xdotool click 3
        wait_for_menu "the menu of kilometr, $1"
        xdotool key w
        ;;
    *) xdotool key --clearmodifiers "$3" ;;
    esac
    await_line "$work/owner.log" "asked text"
    start_pings
    await_line "$work/owner.log" "given up"
    stop_pings "$1"
    xdotool type 5
    xvfb_expect "kilometr after $1 from a silent owner, 5 typed" "5" \
        "$(field_shows 5 "$km_x" "$km_y" "$km_w" "$km_h")"
    end_owner
}
silent_paste "Ctrl+V" CLIPBOARD ctrl+v
silent_paste "Shift+Insert" CLIPBOARD shift+Insert
silent_paste "a middle click" PRIMARY click2
silent_paste "the menu's Wklej" CLIPBOARD menu

# The find box's query, the same.
start_owner silent CLIPBOARD "psi"
xvfb_click "$km_x" "$km_y" "$km_w" "$km_h"
xdotool key --clearmodifiers ctrl+f ctrl+v
await_line "$work/owner.log" "asked text"
start_pings
await_line "$work/owner.log" "given up"
stop_pings "the query's Ctrl+V"
xdotool type bar
xvfb_expect "the query after a silent owner, bar typed" "bar" "$(text_once_pasted bar primary)"
xdotool key Escape
end_owner

# The other owners through Ctrl+V: one that stops an incremental transfer midway (dropped like a
# silent one), one that sends the text only when told to, one that answers nothing until told to.
empty_field "$km_x" "$km_y" "$km_w" "$km_h"
start_owner incr-stop CLIPBOARD "1"
xvfb_click "$km_x" "$km_y" "$km_w" "$km_h"
xdotool key --clearmodifiers ctrl+v
await_line "$work/owner.log" "stopped"
start_pings
await_line "$work/owner.log" "given up"
stop_pings "a stopped incremental transfer"
xdotool type 5
xvfb_expect "kilometr after a stopped incremental transfer, 5 typed" "5" \
    "$(field_shows 5 "$km_x" "$km_y" "$km_w" "$km_h")"
end_owner
# A megabyte in increments: the field keeps what it holds, 32,767 characters.
empty_field "$km_x" "$km_y" "$km_w" "$km_h"
start_owner incr CLIPBOARD "1234567890"
xvfb_click "$km_x" "$km_y" "$km_w" "$km_h"
xdotool key --clearmodifiers ctrl+v
await_line "$work/owner.log" "sent"
long="$(field_shows "$(printf '1234567890%.0s' $(seq 3277) | head -c 32767)" \
    "$km_x" "$km_y" "$km_w" "$km_h")"
xvfb_expect "kilometr after a megabyte in increments: its length and end" "32767 ...1234567" \
    "${#long} ...${long: -7}"
end_owner
empty_field "$km_x" "$km_y" "$km_w" "$km_h"

for mode in slow lag; do
    empty_field "$km_x" "$km_y" "$km_w" "$km_h"
    start_owner "$mode" CLIPBOARD "42"
    xvfb_click "$km_x" "$km_y" "$km_w" "$km_h"
    xdotool key --clearmodifiers ctrl+v
    if [ "$mode" = slow ]; then
        await_line "$work/owner.log" "asked text"
    else
        await_line "$work/owner.log" "asked TARGETS"
    fi
    start_pings
    await_line "$work/pings.log" answered 5
    kill -USR1 "$owner"
    xvfb_expect "kilometr after Ctrl+V from a $mode owner" "42" \
        "$(field_shows 42 "$km_x" "$km_y" "$km_w" "$km_h")"
    stop_pings "a $mode owner"
    end_owner
done

# Keys typed while a paste waits for an owner that answers nothing until told to: they go in
# after the paste, in order. metr holds "0" (committed); each row gives what is pasted, the keys
# after Ctrl+V, what metr then shows and what kilometr shows (a commit's result, or "0").
while IFS='|' read -r pasted keys want_m want_km; do
    commit_in_metr 0
    start_owner lag CLIPBOARD "$pasted"
    # metr has the focus still, from the commit (a click now would make a double click).
    # shellcheck disable=SC2086 # the keys are several words
    xdotool key --clearmodifiers End ctrl+v $keys
    await_line "$work/owner.log" "asked TARGETS"
    kill -USR1 "$owner"
    xvfb_expect "metr after Ctrl+V $keys (pasting $pasted)" "$want_m" \
        "$(field_shows "$want_m" "$m_x" "$m_y" "$m_w" "$m_h")"
    xvfb_expect "kilometr after Ctrl+V $keys (pasting $pasted)" "$want_km" \
        "$(selected_text "$km_x" "$km_y" "$km_w" "$km_h")"
    end_owner
done <<'ROWS'
42|Return|42|0.042
42|KP_Enter|42|0.042
42|ctrl+v|04242|0
42|ctrl+v Return|4242|4.242
42|5|0425|0
42|BackSpace|04|0
42|Home Delete|42|0
42|Left 7|0472|0
42|Home 1|1042|0
42|ctrl+a 9|9|0
42|ctrl+z|0|0
42|5 ctrl+z|042|0
2,5|Return|2.5|0.0025
ROWS

# Alt+Z ends the program with 0, and nothing it started stays behind.
xvfb_click "$m_x" "$m_y" "$m_w" "$m_h"
xvfb_end_with_alt_z "$launcher"
xvfb_expect "processes left behind" "" "$(started_by_the_program)"
exit "$XVFB_FAILED"
