#!/usr/bin/env bash
# Where the windows open under a window manager (openbox, on a virtual X display of its own): the
# main window, Help and About each centred on the screen with their frame, and Help and About at
# the same place every time they open. Frames are measured from the window manager's
# _NET_FRAME_EXTENTS.
# Usage: wm_centring.sh PATH/TO/miarowid
# Needs Xvfb, openbox, xdotool, xprop and xwininfo; installs nothing.
set -euo pipefail

app="$1"

source "$(dirname "${BASH_SOURCE[0]}")/../scripts/xvfb.sh"
xvfb_require Xvfb openbox xdotool xprop xwininfo

wm_pid=""
xvfb_before_end() { [ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null; }
xvfb_session
work="$XVFB_WORK"
centre_x=512
centre_y=384

# The server answers first; then the window manager, which is ready once it names itself on the
# root window. A window manager that gives up at once (a busy machine), or is not ready after
# twenty seconds, is started again.
for _ in $(seq 200); do
    xprop -root >/dev/null 2>&1 && break
    sleep 0.1
done
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for _attempt in 1 2 3; do
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 200); do
        wm_ready && break
        kill -0 "$wm_pid" 2>/dev/null || break
        sleep 0.1
    done
    wm_ready && break
    # The next one starts once this one has gone, and with it its claim on the screen.
    kill "$wm_pid" 2>/dev/null || true
    wait "$wm_pid" 2>/dev/null || true
    wm_pid=""
done
if ! wm_ready; then
    echo "openbox did not start:" >&2
    cat "$work/openbox.log" >&2
    exit 1
fi

# A window's frame as "x y width height", once the window manager has framed it and the window
# has kept still for half a second.
frame_of() {
    local id="$1" last="" now="" extents still=0
    for _ in $(seq 100); do
        extents="$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')"
        if [ -n "$extents" ]; then
            now="$(xwininfo -id "$id" | awk -v e="$extents" '
                BEGIN { split(e, m, " ") }
                /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                /Width:/ { w = $NF } /Height:/ { h = $NF }
                END { print x - m[1], y - m[3], w + m[1] + m[2], h + m[3] + m[4] }')"
            if [ "$now" = "$last" ]; then
                still=$((still + 1))
                [ "$still" -ge 3 ] && break
            else
                still=0
            fi
            last="$now"
        fi
        sleep 0.15
    done
    printf '%s' "$now"
}

window_named() { # title
    timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n1
}

gone() { # title
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

fail=0
centred() { # frame
    local x y w h
    read -r x y w h <<<"$1"
    [ -n "$1" ] || return 1
    local dx=$((2 * x + w - 2 * centre_x)) dy=$((2 * y + h - 2 * centre_y))
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]
}

# Sets FRAME to the window's frame once it is centred, or as it stands after some seconds.
FRAME=""
centred_frame() { # id what
    for _ in $(seq 10); do
        FRAME="$(frame_of "$1")"
        centred "$FRAME" && break
    done
    if centred "$FRAME"; then
        echo "ok   $2 centred: frame $FRAME"
    else
        echo "FAIL $2 not centred: frame \"$FRAME\", screen centre $centre_x,$centre_y" >&2
        fail=1
    fi
}

xvfb_launch "$work/app.log" "$app"
main="$XVFB_APP_WINDOW"
centred_frame "$main" "main window"

declare -A first
for round in 1 2; do
    for dialog in help about; do
        if [ "$dialog" = help ]; then
            title='^Pomoc dla Miarowid$' open=alt+p close=Escape
        else
            title='^O programie Miarowid$' open=alt+o close=Return
        fi
        xdotool windowactivate --sync "$main" 2>/dev/null || true
        xdotool key --clearmodifiers "$open"
        id="$(window_named "$title")"
        centred_frame "$id" "$dialog, opening $round"
        frame="$FRAME"
        if [ "$round" = 1 ]; then
            first[$dialog]="$frame"
        elif [ "$frame" != "${first[$dialog]}" ]; then
            echo "FAIL $dialog opened at $frame, the first time at ${first[$dialog]}" >&2
            fail=1
        fi
        xdotool key --clearmodifiers "$close"
        gone "$title" || { echo "FAIL $dialog did not close" >&2; fail=1; }
    done
done
[ "$fail" = 0 ] || cat "$work/app.log" >&2
exit "$fail"
