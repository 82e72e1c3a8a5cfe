#!/usr/bin/env bash
# The real window under Wayland. weston runs with its RDP backend in a runtime folder of its own
# (its headless backend has no seat, so no keyboard); FreeRDP's X11 client on a private Xvfb is
# that seat, and the keys xdotool types into it reach weston's focused window. The program runs as
# a Wayland client of that weston, on a private session bus where an AT-SPI client
# (wayland_client.py) starts it, drives it and checks what it reports.
# Usage: wayland_real_window.sh PATH/TO/miarowid
# Needs weston, the RDP client (xfreerdp from freerdp2-x11 on Debian 12, xfreerdp3 from
# freerdp3-x11 on Debian 13), openssl, Xvfb, xdotool, dbus-run-session, at-spi2-core,
# python3-pyatspi, gir1.2-gtk-3.0 and Qt's Wayland plugin (qt6-wayland); installs nothing.
set -euo pipefail

app="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
python=/usr/bin/python3
source "$here/../scripts/xvfb.sh"
xvfb_require Xvfb xdotool weston openssl dbus-run-session "$python"
# FreeRDP 2's client is told to leave the clipboard alone; weston 14 (Debian 13, with FreeRDP 3)
# refuses a client without the clipboard channel. FreeRDP 3's client is kept off the graphics
# pipeline, whose lossy codecs would change the colours the test finds the window by.
if command -v xfreerdp >/dev/null 2>&1; then
    rdp_client=(xfreerdp -clipboard)
elif command -v xfreerdp3 >/dev/null 2>&1; then
    rdp_client=(xfreerdp3 -gfx)
else
    echo "missing xfreerdp or xfreerdp3 (scripts/test.sh installs the release's own)" >&2
    exit 1
fi
if [ ! -x /usr/libexec/at-spi-bus-launcher ] ||
    ! "$python" -c 'import gi, pyatspi; gi.require_version("Gdk", "3.0")' 2>/dev/null; then
    echo "missing at-spi2-core, python3-pyatspi or gir1.2-gtk-3.0 (scripts/test.sh installs them)" >&2
    exit 1
fi
plugins="$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)"
if ! ls "$plugins"/platforms/libqwayland-*.so >/dev/null 2>&1; then
    echo "missing Qt's Wayland platform plugin (qt6-wayland; scripts/test.sh installs it)" >&2
    exit 1
fi

weston_pid=""
rdp_pid=""
xvfb_before_end() {
    [ -z "$rdp_pid" ] || kill "$rdp_pid" 2>/dev/null || true
    [ -z "$weston_pid" ] || { kill "$weston_pid" 2>/dev/null; wait "$weston_pid" 2>/dev/null; } || true
}
xvfb_session
work="$XVFB_WORK"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
# weston and the accessibility bus want a runtime folder that only its owner may enter; this
# one is the test's own, so that no other session's sockets are found.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The RDP backend speaks TLS only: a self-signed certificate, made here, which the client is
# told to accept.
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost \
    -keyout "$work/key.pem" -out "$work/cert.pem" >"$work/openssl.log" 2>&1 ||
    { cat "$work/openssl.log" >&2; exit 1; }

free_port() {
    "$python" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# weston listens on a port free a moment ago, and an RDP client connects to it; should either
# give up (the port taken meanwhile, a loaded machine), both start again on another port. The
# seat exists once weston has taken the client's keyboard layout (weston 10 logs its activation of
# the client, weston 14 the layout it takes).
socket=miarowid-wayland
connected() {
    grep -qE 'xf_peer_activate|convert_rdp_keyboard_to_xkb_rule_names' "$work/weston.log" 2>/dev/null
}
for attempt in 1 2 3; do
    port="$(free_port)"
    weston --backend=rdp-backend.so --address=127.0.0.1 --port="$port" \
        --rdp-tls-cert="$work/cert.pem" --rdp-tls-key="$work/key.pem" \
        --socket="$socket" --no-config --idle-time=0 --width=1024 --height=768 \
        >"$work/weston.log" 2>&1 &
    weston_pid=$!
    for _ in $(seq 200); do
        [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
        kill -0 "$weston_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -S "$XDG_RUNTIME_DIR/$socket" ]; then
        "${rdp_client[@]}" /v:127.0.0.1:"$port" /cert:ignore /u:miarowid /p: /w:1024 /h:768 \
            >"$work/xfreerdp.log" 2>&1 &
        rdp_pid=$!
        for _ in $(seq 300); do
            connected && break
            kill -0 "$rdp_pid" 2>/dev/null || break
            sleep 0.1
        done
        connected && break
    fi
    echo "attempt $attempt: weston or its RDP client did not come up" >&2
    xvfb_before_end
    weston_pid=""
    rdp_pid=""
    rm -f "$XDG_RUNTIME_DIR/$socket" "$XDG_RUNTIME_DIR/$socket.lock"
done
if ! connected; then
    echo "weston:" >&2
    cat "$work/weston.log" >&2
    echo "xfreerdp:" >&2
    cat "$work/xfreerdp.log" >&2 || true
    exit 1
fi

# There is no window manager on the X display: the keyboard goes to the RDP window by hand.
rdp_window="$(timeout 20 xdotool search --sync --onlyvisible --class xfreerdp | head -n1)"
xdotool windowfocus --sync "$rdp_window"

export WAYLAND_DISPLAY="$socket"
status=0
dbus-run-session -- "$python" "$here/wayland_client.py" "$app" "$work/program.log" || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- the program's log, without the protocol" >&2
    grep -v '^\[' "$work/program.log" >&2 || true
    echo "--- weston" >&2
    tail -n 20 "$work/weston.log" >&2
fi
exit "$status"
