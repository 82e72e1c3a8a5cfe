#!/usr/bin/env bash
# The Windows artefacts tried as a user would, under wine in a fresh prefix on a virtual X display:
# the zip's contents; the installer run silently (/S), then the installed files, the Start-menu
# shortcut and the Add/Remove Programs entry checked, the installed window started and closed with
# Alt+Z and the installed command line run; then the uninstaller run silently, after which no
# file, shortcut or registry key of the program may be left.
# Usage: windows_package.sh ZIP SETUP.EXE VERSION PUBLISHER
# Needs wine64, unzip, Xvfb, openbox, xprop and xdotool (scripts/test-windows.sh installs them).
set -euo pipefail

zip="$1"
setup="$2"
version="$3"
publisher="$4"
wine=/usr/lib/wine/wine64
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

source "$here/../scripts/xvfb.sh"
xvfb_require Xvfb openbox xprop xdotool unzip
export WINEDEBUG=-all

xvfb_before_end() {
    [ -n "${WINEPREFIX:-}" ] && /usr/lib/wine/wineserver -k 2>/dev/null
    [ -n "${WINEPREFIX:-}" ] && rm -rf "$WINEPREFIX"
}
xvfb_session
work="$XVFB_WORK"
unset QT_QPA_PLATFORM
# Under a window manager, which gives the program the keyboard as its window opens.
xvfb_window_manager

fail=0
ok() { echo "ok   $*"; }
bad() {
    echo "FAIL $*" >&2
    fail=1
}

# The zip: one folder with the two programs, the licence and the README, both in CRLF.
base="$(basename "$zip" .zip)"
listing="$(unzip -Z1 "$zip" | sort | tr '\n' ' ')"
want="$base/ $base/LICENSE.txt $base/README.txt $base/miarowid-cli.exe $base/miarowid.exe "
[ "$listing" = "$want" ] && ok "zip holds $listing" || bad "zip holds $listing, not $want"
unzip -q "$zip" -d "$work/zip"
for txt in LICENSE.txt README.txt; do
    if [ "$(grep -c $'\r$' "$work/zip/$base/$txt")" = "$(wc -l <"$work/zip/$base/$txt")" ]; then
        ok "$txt ends every line with CR LF"
    else
        bad "$txt has lines without CR LF"
    fi
done
[[ "$(file -b "$work/zip/$base/miarowid.exe")" == "PE32+ executable (GUI) x86-64"* ]] &&
    ok "miarowid.exe is a GUI program" || bad "miarowid.exe is $(file -b "$work/zip/$base/miarowid.exe")"
[[ "$(file -b "$work/zip/$base/miarowid-cli.exe")" == "PE32+ executable (console) x86-64"* ]] &&
    ok "miarowid-cli.exe is a console program" ||
    bad "miarowid-cli.exe is $(file -b "$work/zip/$base/miarowid-cli.exe")"

# A fresh prefix, made on this display, so that nothing of an earlier run is found in it.
export WINEPREFIX="$work/prefix"
"$wine" wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; exit 1; }
/usr/lib/wine/wineserver -w
# Every file of the prefix's drive but Windows' own, the temporary ones (where the uninstaller
# leaves its copy of itself until the next start, as on Windows) and the user's programs folder
# itself (a folder of Windows' own, which a per-user install may be the first to make), and every
# registry key.
snapshot() { # file
    (cd "$WINEPREFIX/drive_c" && find . \( -path './users/*/Temp' -o -path './users/*/AppData/Local/Temp' \) -prune -o -print |
        grep -v -e '^./windows/' -e '^./users/[^/]*/AppData/Local/Programs$' | sort) >"$1.files"
    grep -h '^\[' "$WINEPREFIX"/system.reg "$WINEPREFIX"/user.reg | sed 's/\] [0-9]*$/]/' |
        sort >"$1.keys"
}
snapshot "$work/before"

"$wine" "$setup" /S >"$work/setup.log" 2>&1 || bad "the installer exited with $?"
/usr/lib/wine/wineserver -w
dir="$WINEPREFIX/drive_c/Program Files/Miarowid"
for f in miarowid.exe miarowid-cli.exe LICENSE.txt README.txt uninstall.exe; do
    [ -f "$dir/$f" ] || bad "not installed: Program Files/Miarowid/$f"
done
for f in miarowid.exe miarowid-cli.exe LICENSE.txt README.txt; do
    cmp -s "$dir/$f" "$work/zip/$base/$f" || bad "installed $f differs from the zip's"
done
[ "$fail" = 0 ] && ok "installed into Program Files/Miarowid, as in the zip"

lnk="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Miarowid.lnk"
if [ -f "$lnk" ] && strings -el "$lnk" | grep -qi 'Program Files\\Miarowid\\miarowid.exe'; then
    ok "Start menu: Miarowid, pointing at the installed program and its icon"
else
    bad "no Start-menu shortcut Miarowid to the installed program"
fi

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Miarowid'
# Exported as regedit writes it (UTF-16), so that the publisher's Polish letter reads as it is.
"$wine" reg export "$key" 'Z:'"$work/uninstall.reg" /reg:64 /y >/dev/null 2>&1 || true
iconv -f UTF-16 -t UTF-8 "$work/uninstall.reg" 2>/dev/null | tr -d '\r' >"$work/reg.txt" || true
value() { sed -n "s/^\"$1\"=//p" "$work/reg.txt"; }
check_value() { # name expected, as the export writes it
    local got
    got="$(value "$1")"
    if [ "$got" = "$2" ]; then ok "$1: $got"; else bad "$1 is $got, not $2"; fi
}
check_value DisplayName '"Miarowid"'
check_value DisplayVersion "\"$version\""
check_value Publisher "\"$publisher\""
check_value DisplayIcon '"\"C:\\Program Files\\Miarowid\\miarowid.exe\",0"'
check_value UninstallString '"\"C:\\Program Files\\Miarowid\\uninstall.exe\" /AllUsers"'
size_kb=$((16#$(value EstimatedSize | sed -n 's/^dword://p')))
[ "$size_kb" -gt 1000 ] && ok "EstimatedSize: $size_kb KB" || bad "EstimatedSize is $size_kb KB"

# The installed command line answers, and the installed window opens and ends with 0.
out="$("$wine" "C:\\Program Files\\Miarowid\\miarowid-cli.exe" 2,5 metr 2>&1 | head -n1 || true)"
[[ "$out" == *"2.5"* ]] && ok "installed miarowid-cli: $out" || bad "installed miarowid-cli said: $out"
if MIAROWID_EMULATOR="$wine" XVFB_LAUNCH_SECONDS=120 \
    xvfb_launch "$work/app.log" "C:\\Program Files\\Miarowid\\miarowid.exe"; then
    window="$XVFB_APP_WINDOW"
    xdotool windowactivate --sync "$window"
    xvfb_await_window_focus "$window" || bad "the installed program's window never took the keyboard"
    xdotool key --clearmodifiers alt+z
    rc=0
    xvfb_await_exit "$XVFB_APP_PID" || rc=$?
    [ "$rc" = 0 ] && ok "the installed program opened its window and ended with 0 on Alt+Z" ||
        bad "the installed program ended with $rc"
else
    bad "the installed program showed no window"
    cat "$work/app.log" >&2
fi
XVFB_APP_PID=

# The uninstaller copies itself away and runs from there, so the end is waited for as a state:
# the program's folder gone.
uninstall() { # windows-path-of-uninstaller unix-folder
    "$wine" "$1" /S >"$work/uninstall.log" 2>&1 || bad "the uninstaller exited with $?"
    /usr/lib/wine/wineserver -w
    local _
    for _ in $(seq 600); do
        [ -e "$2" ] || return 0
        sleep 0.1
    done
    bad "the uninstaller left $2"
}
uninstall "C:\\Program Files\\Miarowid\\uninstall.exe" "$dir"

# For one user, as without administrator rights: the user's own programs folder, the user's
# Start menu, and the entry under the user's own key; uninstalled the same way.
"$wine" "$setup" /S /CurrentUser >"$work/setup-user.log" 2>&1 ||
    bad "the per-user installer exited with $?"
/usr/lib/wine/wineserver -w
user_dir="$(echo "$WINEPREFIX"/drive_c/users/*/AppData/Local/Programs/Miarowid)"
if [ -f "$user_dir/miarowid.exe" ] && [ -f "$user_dir/uninstall.exe" ]; then
    ok "per user: installed into AppData/Local/Programs/Miarowid"
else
    bad "per user: nothing installed in AppData/Local/Programs/Miarowid"
fi
user_lnk="$(echo "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs)/Miarowid.lnk"
[ -f "$user_lnk" ] && ok "per user: Start menu entry Miarowid" || bad "per user: no Start-menu entry"
"$wine" reg export 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Miarowid' \
    'Z:'"$work/uninstall-user.reg" /y >/dev/null 2>&1 || true
iconv -f UTF-16 -t UTF-8 "$work/uninstall-user.reg" 2>/dev/null | tr -d '\r' >"$work/reg.txt" || true
check_value DisplayName '"Miarowid"'
[[ "$(value UninstallString)" == *'uninstall.exe\" /CurrentUser"' ]] &&
    ok "per user: UninstallString $(value UninstallString)" ||
    bad "per user: UninstallString is $(value UninstallString)"
uninstall "$(tr -d '"' <<<"$(value InstallLocation)" | sed 's/\\\\/\\/g')\\uninstall.exe" "$user_dir"
snapshot "$work/after"
if diff "$work/before.files" "$work/after.files" >"$work/files.diff"; then
    ok "no file left after uninstalling"
else
    bad "files differ after uninstalling:"
    cat "$work/files.diff" >&2
fi
if diff "$work/before.keys" "$work/after.keys" | grep -i 'miarowid' >"$work/keys.diff"; then
    bad "registry keys left after uninstalling:"
    cat "$work/keys.diff" >&2
else
    ok "no registry key of the program left after uninstalling"
fi
exit "$fail"
