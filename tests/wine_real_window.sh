#!/usr/bin/env bash
# miarowid.exe's real window under wine on a virtual X display of its own, driven by real X key
# events: on every page the first field reached through the find box (Ctrl+F, its name, Enter),
# "2,5" and Enter committed, and its group copied with Ctrl+Shift+C and read back through the X
# clipboard that wine bridges, each field compared with the Linux build's text; Help and About
# opened and closed from the keyboard; every page rendered to PNG by the same build under wine;
# then Alt+Z, which must end the program with 0.
# Usage: wine_real_window.sh MIAROWID.EXE SCREENSHOTS.EXE TST_LAYOUT.EXE NATIVE_CLI PAGE_FIELDS
# (PAGE_FIELDS: the native miarowid_page_fields, which names each page's first field).
# WINEPREFIX names a prefix of its own, which the test makes when it is missing; the test ends
# that prefix's wine processes as it ends. The windows run under a window manager (openbox), which
# gives a dialog the keyboard as it opens: without one, wine leaves it with the window behind.
# Needs wine64, Xvfb, openbox, xprop, xdotool and xclip.
set -euo pipefail

app="$1"
screenshots="$2"
layout="$3"
native_cli="$4"
page_fields="$5"
wine="${MIAROWID_EMULATOR:?the Windows build names wine64 as its emulator}"

source "$(dirname "${BASH_SOURCE[0]}")/../scripts/xvfb.sh"
xvfb_require Xvfb openbox xprop xdotool xclip
: "${WINEPREFIX:?WINEPREFIX must name the prefix of the tests on a display}"
export WINEPREFIX WINEDEBUG=-all

xvfb_before_end() {
    # Everything of this prefix, the desktop process and the clipboard's with it, so that the
    # next test on a display starts them on its own.
    "$(dirname "$wine")/wineserver" -k 2>/dev/null || true
}
xvfb_session
work="$XVFB_WORK"
unset QT_QPA_PLATFORM
xvfb_window_manager

# The prefix is made on this display, so that its desktop process bridges this clipboard.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$wine" wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; exit 1; }
fi

# wine (the emulator xvfb_launch starts it under) takes its time to start under load: the window
# is waited for, not a time.
XVFB_LAUNCH_SECONDS=120 xvfb_launch "$work/app.log" "$app" || exit 1
window="$XVFB_APP_WINDOW"

fail=0
bad() {
    echo "FAIL $*" >&2
    fail=1
}
nothing="<nothing copied>"
# Waits until the clipboard holds something other than the marker (the copy is made by the
# program, then offered to X by wine), and writes it to the file.
clipboard_to() { # file
    local _
    for _ in $(seq 300); do
        if xclip -o -selection clipboard >"$1" 2>/dev/null && [ "$(cat "$1")" != "$nothing" ]; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}
# Waits until a window of that title is shown (present=1) or gone (present=0).
wait_window() { # title present
    local _
    for _ in $(seq 600); do
        if xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; then
            [ "$2" = 1 ] && return 0
        else
            [ "$2" = 0 ] && return 0
        fi
        sleep 0.1
    done
    return 1
}
compare() { # name expected-file copied-file
    if cmp -s "$2" "$3"; then
        echo "ok   $1: $(wc -l <"$3") fields as on Linux"
    else
        echo "FAIL $1: the Linux build's texts, then the window's (tabs as ^I, line ends as \$):" >&2
        cat -A "$2" >&2
        cat -A "$3" >&2
        fail=1
    fi
}

xdotool windowactivate --sync "$window"
xvfb_await_window_focus "$window" || bad "the main window never took the keyboard"

# One commit on every page, reached through the find box by the field's own name. The Linux
# build's command line gives each field's caption and text for the same value; the copy ends
# every line with a line feed, as on Linux.
pages=0
while IFS= read -r field; do
    pages=$((pages + 1))
    printf "%s" "$nothing" | xclip -selection clipboard >/dev/null 2>&1
    xdotool key --clearmodifiers ctrl+f
    wait_window '^Miarowid$' 1
    xdotool type --delay 40 "$field"
    xdotool key Return
    xdotool type --delay 40 "2,5"
    xdotool key Return
    xdotool key --clearmodifiers ctrl+shift+c
    "$native_cli" --tsv 2,5 "$field" | cut -f1,3 >"$work/expected"
    if ! clipboard_to "$work/copied"; then
        echo "FAIL page $pages ($field): Ctrl+Shift+C put nothing on the clipboard" >&2
        fail=1
        continue
    fi
    # xclip gives the text as the program put it, without a line end added.
    [ -n "$(tail -c1 "$work/copied")" ] && echo >>"$work/copied"
    # The group copied holds the field's own group only; the command line lists its quantity.
    head -n "$(wc -l <"$work/copied")" "$work/expected" >"$work/expected.group"
    compare "page $pages, 2,5 in $field" "$work/expected.group" "$work/copied"
done < <("$page_fields" --first-fields)
[ "$pages" -eq 10 ] || { echo "FAIL $pages pages, not 10" >&2; fail=1; }

# The find box's own case: Ctrl+F, "celsjusz", Enter, "100", Enter.
printf "%s" "$nothing" | xclip -selection clipboard >/dev/null 2>&1
xdotool key --clearmodifiers ctrl+f
xdotool type --delay 40 "celsjusz"
xdotool key Return
xdotool type --delay 40 "100"
xdotool key Return
xdotool key --clearmodifiers ctrl+shift+c
printf 'Skala Celsjusza [C]\t100\nSkala Kelvina [K]\t373.15\nSkala Reaumura [R]\t80\nSkala Fahrenheita [F]\t212\n' \
    >"$work/expected"
if clipboard_to "$work/copied"; then
    [ -n "$(tail -c1 "$work/copied")" ] && echo >>"$work/copied"
    compare "celsjusz 100 through the find box" "$work/expected" "$work/copied"
else
    echo "FAIL celsjusz: Ctrl+Shift+C put nothing on the clipboard" >&2
    fail=1
fi

# Help (Alt+P, closed with Escape) and About (Alt+O, closed with Enter).
for dialog in '^Pomoc dla Miarowid$|alt+p|Escape' '^O programie Miarowid$|alt+o|Return'; do
    IFS='|' read -r title open close <<<"$dialog"
    xvfb_await_window_focus "$window" || { bad "the main window never took the keyboard back"; continue; }
    xdotool key --clearmodifiers "$open"
    if ! wait_window "$title" 1; then
        bad "$open opened no window $title"
        continue
    fi
    dialog_window="$(xdotool search --onlyvisible --name "$title" | head -n1)"
    xvfb_await_window_focus "$dialog_window" || { bad "$title never took the keyboard"; continue; }
    xdotool key "$close"
    if wait_window "$title" 0; then
        echo "ok   $title opened with $open, closed with $close"
    else
        bad "$title did not close with $close"
    fi
done

# Alt+Z ("&Zamknij") ends the program, with exit code 0.
xvfb_await_window_focus "$window" || bad "the main window never took the keyboard back"
xdotool key --clearmodifiers alt+z
rc=0
xvfb_await_exit "$XVFB_APP_PID" || rc=$?
[ "$rc" = 124 ] || XVFB_APP_PID=
if [ "$rc" -eq 0 ]; then
    echo "ok   Alt+Z ended the program with 0"
else
    echo "FAIL Alt+Z: exit code $rc" >&2
    cat "$work/app.log" >&2
    fail=1
fi

# Every page and both dialogs rendered to PNG by the Windows build in wine's own windows and
# fonts (wine has none of Windows' fonts, so the free ones stand in, as on Linux), and the same
# pages checked for captions that overlap or leave their page and for marks out of their gaps, as
# tst_layout checks them on Linux. (Its check of the marks' ink is left out: wine's renderer draws
# the small serif marks in lighter grey than FreeType does.)
shots="${MIAROWID_WINE_SHOTS:-$work/shots}"
mkdir -p "$shots"
if ! "$wine" "$screenshots" "Z:$shots" >"$work/shots.log" 2>&1; then
    echo "FAIL the pages could not be rendered under wine:" >&2
    cat "$work/shots.log" >&2
    fail=1
fi
count=0
for png in "$shots"/*.png; do
    [ -f "$png" ] || continue
    if [[ "$(file -b "$png")" == "PNG image data, "* ]]; then
        count=$((count + 1))
    else
        echo "FAIL $png is $(file -b "$png")" >&2
        fail=1
    fi
done
if [ "$count" -eq 12 ]; then
    echo "ok   10 pages, Help and About rendered to PNG under wine"
else
    echo "FAIL $count PNG files rendered, not 12" >&2
    fail=1
fi
if WINEQT_FORCE_STDERR_LOGGING=1 LC_ALL=C "$wine" "$layout" everyFieldReachableByName \
    fieldsAndCaptionsInsideTheirPage nothingOverlaps marksSitInTheirGaps >"$work/layout.log" 2>&1; then
    echo "ok   every page laid out without overlaps in wine's windows"
else
    echo "FAIL tst_layout in wine's windows:" >&2
    grep -v '^PASS' "$work/layout.log" >&2
    fail=1
fi
exit "$fail"
