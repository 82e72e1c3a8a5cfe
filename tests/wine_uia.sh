#!/usr/bin/env bash
# tst_uia.exe, the UI Automation test, under wine on a virtual X display of its own, under a window
# manager (openbox) that gives the main window the keyboard as it opens, so that a field's focus
# and a Return key reach it as they would on a desktop.
# Usage: wine_uia.sh TST_UIA.EXE [TEST FUNCTIONS...]
# WINEPREFIX names a prefix of its own, which the test makes when it is missing; the test ends
# that prefix's wine processes as it ends. Needs wine64, Xvfb and openbox.
set -euo pipefail

test_exe="$1"
shift
wine="${MIAROWID_EMULATOR:?the Windows build names wine64 as its emulator}"

source "$(dirname "${BASH_SOURCE[0]}")/../scripts/xvfb.sh"
xvfb_require Xvfb openbox
: "${WINEPREFIX:?WINEPREFIX must name the prefix of the tests on a display}"
export WINEPREFIX WINEDEBUG=-all

xvfb_before_end() {
    "$(dirname "$wine")/wineserver" -k 2>/dev/null || true
}
xvfb_session
work="$XVFB_WORK"
unset QT_QPA_PLATFORM
xvfb_window_manager

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$wine" wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; exit 1; }
fi

rc=0
WINEQT_FORCE_STDERR_LOGGING=1 "$wine" "$test_exe" "$@" || rc=$?
exit "$rc"
