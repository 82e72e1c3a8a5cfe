#!/usr/bin/env bash
# The Windows artefacts tried as a user would, under wine in a fresh prefix on a virtual X display:
# the zip's contents and the SHA256SUMS beside it; the installer run silently (/S) for one user,
# then for all users (which removes the first), each time the installed files, the Start-menu
# shortcut, the Add/Remove Programs entry and the PATH checked, and the command line called by
# name in a new command prompt; the installed window started, the uninstaller started while it is
# open asking for it to be closed, the window closed with Alt+Z; then the MSI installed and removed
# silently (msiexec /qn). PATH is long (longer than NSIS's strings) and holds variables and an
# empty entry: after each removal it must be exactly as before, and no file, shortcut or registry
# key of the program may be left.
# Usage: windows_package.sh ZIP SETUP.EXE VERSION PUBLISHER MSI
# Needs wine64, unzip, Xvfb, openbox, xprop and xdotool (scripts/test-windows.sh installs them).
set -euo pipefail

zip="$1"
setup="$2"
version="$3"
publisher="$4"
msi="$5"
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
# file 5.44 (Debian 12) writes "PE32+ executable (GUI) x86-64, for MS Windows", 5.46 (Debian 13)
# "PE32+ executable for MS Windows 5.02 (GUI), x86-64".
pe_kind() {
    [[ "$(file -b "$1")" =~ ^PE32\+\ executable\ (for\ MS\ Windows\ [0-9.]+\ )?\(([a-zA-Z]+)\),?\ x86-64 ]] &&
        echo "${BASH_REMATCH[2]}"
}
[ "$(pe_kind "$work/zip/$base/miarowid.exe")" = GUI ] &&
    ok "miarowid.exe is a GUI program" || bad "miarowid.exe is $(file -b "$work/zip/$base/miarowid.exe")"
[ "$(pe_kind "$work/zip/$base/miarowid-cli.exe")" = console ] &&
    ok "miarowid-cli.exe is a console program" ||
    bad "miarowid-cli.exe is $(file -b "$work/zip/$base/miarowid-cli.exe")"

# The installer's own manifest (plain text in its resources): DPI-aware, so that a scaled screen
# draws it sharp, and for Windows 10 and 11.
manifest="$(grep -a -o '<assembly.*</assembly>' "$setup" | head -n1 || true)"
grep -q '<dpiAware xmlns="[^"]*">true</dpiAware>' <<<"$manifest" &&
    grep -qF '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>' <<<"$manifest" &&
    ok "the installer's manifest: DPI-aware, Windows 10/11" ||
    bad "the installer's manifest is not DPI-aware for Windows 10/11: $manifest"

# The checksums beside the zip: the zip, the installer and the MSI, each as it is.
sums="$(dirname "$zip")/SHA256SUMS"
if [ -f "$sums" ] && (cd "$(dirname "$sums")" && sha256sum --quiet -c SHA256SUMS) &&
    [ "$(cut -d' ' -f3 "$sums" | tr '\n' ' ')" = "$base.zip $(basename "$setup") $(basename "$msi") " ]; then
    ok "SHA256SUMS holds the zip, the installer and the MSI"
else
    bad "SHA256SUMS does not check the zip, the installer and the MSI"
fi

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

# PATH as a user's machine may have it, with variables (REG_EXPAND_SZ) and a trailing
# backslash, the user's own with a variable too: every entry but the program's must come back
# exactly. (No empty entry: wine's cmd ends its search at one, where Windows' goes on. A PATH
# longer than 1024 characters is tried at the end: wine reads no more of it.)
machine_env='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
"$wine" reg add "$machine_env" /v Path /t REG_EXPAND_SZ /f /d \
    '%SystemRoot%\system32;%SystemRoot%;%SystemRoot%\system32\wbem;C:\Tools\bin\;%ProgramFiles%\Vendor Tool' \
    >/dev/null 2>&1
"$wine" reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d '%USERPROFILE%\bin;C:\User Tools' \
    /f >/dev/null 2>&1
path_value() { # key: the value of Path as reg shows it, type and text
    "$wine" reg query "$1" /v Path 2>/dev/null | tr -d '\r' | sed -n 's/^ *Path *//p'
}
machine_path="$(path_value "$machine_env")"
user_path="$(path_value 'HKCU\Environment')"
/usr/lib/wine/wineserver -w
snapshot "$work/before"

# The shortcut's description, which the link stores in UTF-16.
has_description() { # lnk
    python3 -c 'import sys; sys.exit("Przelicznik jednostek dla inżynierów".encode("utf-16-le")
        not in open(sys.argv[1], "rb").read())' "$1" 2>/dev/null
}
check_path() { # key expected-value what
    local got
    got="$(path_value "$1")"
    if [ "$got" = "$2" ]; then ok "$3"; else bad "$3: PATH is $got"; fi
}
# A new command prompt reads PATH from the registry, as after logging on again on Windows.
check_by_name() { # what
    local out
    out="$("$wine" cmd /c miarowid-cli 5 km jard 2>&1 | tr -d '\r' || true)"
    [ "$out" = 5468.066492 ] && ok "$1: miarowid-cli 5 km jard in a new prompt: $out" ||
        bad "$1: miarowid-cli 5 km jard in a new prompt said: $out"
}
# The entries named Miarowid under both Add/Remove Programs keys.
arp_entries() {
    { "$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s /reg:64 2>/dev/null
      "$wine" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null
    } | tr -d '\r' | grep -c 'DisplayName *REG_SZ *Miarowid$' || true
}

# The uninstaller copies itself away and runs from there, so the end is waited for as a state:
# the program's folder gone.
await_gone() { # unix-folder
    local _
    for _ in $(seq 600); do
        [ -e "$1" ] || return 0
        sleep 0.1
    done
    bad "the uninstaller left $1"
}
uninstall() { # windows-path-of-uninstaller unix-folder
    "$wine" "$1" /S >"$work/uninstall.log" 2>&1 || bad "the uninstaller exited with $?"
    /usr/lib/wine/wineserver -w
    await_gone "$2"
}

# For one user, as without administrator rights: the user's own programs folder, the user's
# Start menu, the entry under the user's own key, the folder on the user's PATH.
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
value() { sed -n "s/^\"$1\"=//p" "$work/reg.txt"; }
check_value() { # name expected, as the export writes it
    local got
    got="$(value "$1")"
    if [ "$got" = "$2" ]; then ok "$1: $got"; else bad "$1 is $got, not $2"; fi
}
check_value DisplayName '"Miarowid"'
[[ "$(value UninstallString)" == *'uninstall.exe\" /CurrentUser"' ]] &&
    ok "per user: UninstallString $(value UninstallString)" ||
    bad "per user: UninstallString is $(value UninstallString)"
user_win_dir="$(tr -d '"' <<<"$(value InstallLocation)" | sed 's/\\\\/\\/g')"
user_type="${user_path%%    *}"
check_path 'HKCU\Environment' "$user_path;$user_win_dir" "per user: the user's PATH ends with $user_win_dir"
check_path "$machine_env" "$machine_path" "per user: the machine's PATH as it was"
check_by_name "per user"

# For every user, over the one for this user: that one is removed first (silently, as /S asks),
# so that one entry is listed. (Without /AllUsers the installer would take the scope it finds.)
"$wine" "$setup" /S /AllUsers >"$work/setup.log" 2>&1 || bad "the installer exited with $?"
/usr/lib/wine/wineserver -w
[ ! -e "$user_dir" ] && ok "all users: the per-user install was removed" ||
    bad "all users: the per-user install is still in $user_dir"
[ ! -e "$user_lnk" ] || bad "all users: the per-user Start-menu entry is still there"
entries="$(arp_entries)"
[ "$entries" = 1 ] && ok "one Add/Remove Programs entry Miarowid" ||
    bad "$entries Add/Remove Programs entries Miarowid"
check_path 'HKCU\Environment' "$user_path" "all users: the user's PATH as it was before"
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
has_description "$lnk" &&
    ok "the shortcut's description: Przelicznik jednostek dla inżynierów" ||
    bad "the shortcut has no description"
[ ! -e "$WINEPREFIX/drive_c/users/Public/Desktop/Miarowid.lnk" ] &&
    ok "no desktop shortcut unless chosen" || bad "a desktop shortcut that was not asked for"

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Miarowid'
# Exported as regedit writes it (UTF-16), so that the publisher's Polish letter reads as it is.
"$wine" reg export "$key" 'Z:'"$work/uninstall.reg" /reg:64 /y >/dev/null 2>&1 || true
iconv -f UTF-16 -t UTF-8 "$work/uninstall.reg" 2>/dev/null | tr -d '\r' >"$work/reg.txt" || true
check_value DisplayName '"Miarowid"'
check_value DisplayVersion "\"$version\""
check_value Publisher "\"$publisher\""
check_value DisplayIcon '"\"C:\\Program Files\\Miarowid\\miarowid.exe\",0"'
check_value UninstallString '"\"C:\\Program Files\\Miarowid\\uninstall.exe\" /AllUsers"'
size_kb=$((16#$(value EstimatedSize | sed -n 's/^dword://p') + 0))
[ "$size_kb" -gt 1000 ] && ok "EstimatedSize: $size_kb KB" || bad "EstimatedSize is $size_kb KB"
check_path "$machine_env" "$machine_path;C:\\Program Files\\Miarowid" \
    "all users: the machine's PATH ends with C:\\Program Files\\Miarowid"
check_by_name "all users"

# The installed command line answers, and the installed window opens. The uninstaller, started
# while it is open, asks for it to be closed (it holds a mutex that the uninstaller looks for);
# cancelled there, it leaves everything. With the window closed by Alt+Z, the uninstaller removes
# it all.
out="$("$wine" "C:\\Program Files\\Miarowid\\miarowid-cli.exe" 2,5 metr 2>&1 | head -n1 || true)"
[[ "$out" == *"2.5"* ]] && ok "installed miarowid-cli: $out" || bad "installed miarowid-cli said: $out"
# The visible windows whose title matches, once there are COUNT of them (60 s at most).
await_windows() { # pattern count
    local _ ids
    for _ in $(seq 600); do
        ids="$(xdotool search --onlyvisible --name "$1" 2>/dev/null || true)"
        if [ "$(wc -w <<<"$ids")" = "$2" ]; then
            echo "$ids"
            return 0
        fi
        sleep 0.1
    done
    return 1
}
if MIAROWID_EMULATOR="$wine" XVFB_LAUNCH_SECONDS=120 \
    xvfb_launch "$work/app.log" "C:\\Program Files\\Miarowid\\miarowid.exe"; then
    window="$XVFB_APP_WINDOW"
    # Its first copy starts one in the temporary folder and ends.
    "$wine" "C:\\Program Files\\Miarowid\\uninstall.exe" >"$work/uninstall-asked.log" 2>&1 ||
        bad "the uninstaller exited with $?"
    if page="$(await_windows '^Deinstalator Miarowid' 1)"; then
        xdotool windowactivate --sync "$page"
        xvfb_await_window_focus "$page" || bad "the uninstaller never took the keyboard"
        xdotool key Return # "Odinstaluj"
        if windows="$(await_windows '^Deinstalator Miarowid' 2)"; then
            box="$(grep -vx "$page" <<<"$windows" | head -n1)"
            xdotool windowactivate --sync "$box"
            xvfb_await_window_focus "$box" || bad "the uninstaller's question never took the keyboard"
            xdotool key Escape # "Anuluj"
            # (Not wineserver -w, which would wait for the window too.)
            await_windows '^Deinstalator Miarowid' 0 >/dev/null ||
                bad "the uninstaller did not end when cancelled"
            missing=
            for f in miarowid.exe miarowid-cli.exe LICENSE.txt README.txt uninstall.exe; do
                [ -f "$dir/$f" ] || missing+=" $f"
            done
            [ -z "$missing" ] &&
                ok "with the program running, the uninstaller asks to close it; cancelled, it leaves every file" ||
                bad "the cancelled uninstaller removed$missing"
        else
            bad "the uninstaller did not ask to close the running program"
        fi
    else
        bad "the uninstaller showed no window"
    fi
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
uninstall "C:\\Program Files\\Miarowid\\uninstall.exe" "$dir"
[ ! -e "$dir" ] && ok "uninstalled once the window had closed"
check_path "$machine_env" "$machine_path" "uninstalled: the machine's PATH exactly as before"
check_path 'HKCU\Environment' "$user_path" "uninstalled: the user's PATH exactly as before"

# The MSI, for every user: the same files, the Start-menu shortcut, the Add/Remove entry and the
# folder on the machine's PATH; removed silently with nothing left.
"$wine" msiexec /i 'Z:'"$msi" /qn >"$work/msi.log" 2>&1 || bad "msiexec /i exited with $?"
/usr/lib/wine/wineserver -w
for f in miarowid.exe miarowid-cli.exe LICENSE.txt README.txt; do
    cmp -s "$dir/$f" "$work/zip/$base/$f" || bad "MSI: installed $f differs from the zip's"
done
[ "$(ls "$dir" 2>/dev/null | tr '\n' ' ')" = "LICENSE.txt README.txt miarowid-cli.exe miarowid.exe " ] &&
    ok "MSI: installed the zip's four files into Program Files/Miarowid" ||
    bad "MSI: Program Files/Miarowid holds $(ls "$dir" 2>&1 | tr '\n' ' ')"
# Windows puts a per-machine MSI's shortcut in the common Start menu; wine's msi in the user's.
msi_lnk="$lnk"
[ -f "$msi_lnk" ] || msi_lnk="$user_lnk"
# (Its link keeps the target's path in 8-bit characters too; read whole, so that grep ending
# early cannot cut the pipe.)
link_text="$({ strings "$msi_lnk"; strings -el "$msi_lnk"; } 2>/dev/null || true)"
grep -qi 'Program Files\\Miarowid\\miarowid.exe' <<<"$link_text" &&
    ok "MSI: Start menu: Miarowid" || bad "MSI: no Start-menu shortcut Miarowid"
has_description "$msi_lnk" && ok "MSI: the shortcut's description" ||
    bad "MSI: the shortcut has no description"
# Exported in UTF-16, as above: reg query would show the publisher in the console's code page.
"$wine" reg export 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' 'Z:'"$work/arp.reg" \
    /reg:64 /y >/dev/null 2>&1 || true
iconv -f UTF-16 -t UTF-8 "$work/arp.reg" 2>/dev/null | tr -d '\r' >"$work/arp.txt" || true
grep -qx '"DisplayName"="Miarowid"' "$work/arp.txt" &&
    grep -qxF "\"Publisher\"=\"$publisher\"" "$work/arp.txt" &&
    grep -qxF "\"DisplayVersion\"=\"$version\"" "$work/arp.txt" &&
    ok "MSI: Add/Remove Programs entry Miarowid $version by $publisher" ||
    bad "MSI: no Add/Remove Programs entry Miarowid $version by $publisher"
entries="$(arp_entries)"
[ "$entries" = 1 ] && ok "MSI: one Add/Remove Programs entry Miarowid" ||
    bad "MSI: $entries Add/Remove Programs entries Miarowid"
check_path "$machine_env" "$machine_path;C:\\Program Files\\Miarowid\\" \
    "MSI: the machine's PATH ends with C:\\Program Files\\Miarowid\\"
check_by_name "MSI"
"$wine" msiexec /x 'Z:'"$msi" /qn >"$work/msi-remove.log" 2>&1 || bad "msiexec /x exited with $?"
/usr/lib/wine/wineserver -w
[ ! -e "$dir" ] && ok "MSI: removed Program Files/Miarowid" || bad "MSI: left $dir"
[ ! -e "$msi_lnk" ] && ok "MSI: removed the Start-menu shortcut" || bad "MSI: left $msi_lnk"
# wine's msi takes the entry off but leaves its separator at the end; nothing else may differ.
got="$(path_value "$machine_env")"
[ "$got" = "$machine_path" ] || [ "$got" = "$machine_path;" ] &&
    ok "MSI removed: the machine's PATH as before" ||
    bad "MSI removed: the machine's PATH is $got, not $machine_path"
"$wine" reg add "$machine_env" /v Path /t REG_EXPAND_SZ /f /d "${machine_path#REG_EXPAND_SZ    }" \
    >/dev/null 2>&1

# PATH longer than NSIS's strings (1024 characters), in both scopes: the program's folder is
# added to the end of each and taken off, and all else is kept to the character.
long='%SystemRoot%\system32;%SystemRoot%;%SystemRoot%\system32\wbem'
for i in $(seq 40); do long+=";C:\\Program Files\\Vendor Number $i\\Some Long Tool Name\\bin"; done
"$wine" reg add "$machine_env" /v Path /t REG_EXPAND_SZ /d "$long" /f >/dev/null 2>&1
"$wine" reg add 'HKCU\Environment' /v Path /t REG_SZ /d "C:\\User${long#%SystemRoot%}" /f >/dev/null 2>&1
long_machine="$(path_value "$machine_env")"
long_user="$(path_value 'HKCU\Environment')"
[ "${#long_machine}" -gt 2000 ] && [ "${#long_user}" -gt 2000 ] &&
    ok "long PATHs: ${#long_machine} and ${#long_user} characters" || bad "long PATHs not set"
"$wine" "$setup" /S /CurrentUser >"$work/setup-user.log" 2>&1 || bad "the per-user installer exited with $?"
/usr/lib/wine/wineserver -w
check_path 'HKCU\Environment' "$long_user;$user_win_dir" "long PATH, per user: the folder at the end"
"$wine" "$setup" /S /AllUsers >"$work/setup.log" 2>&1 || bad "the installer exited with $?"
/usr/lib/wine/wineserver -w
check_path 'HKCU\Environment' "$long_user" "long PATH, all users: the user's as before"
check_path "$machine_env" "$long_machine;C:\\Program Files\\Miarowid" "long PATH, all users: the folder at the end"
uninstall "C:\\Program Files\\Miarowid\\uninstall.exe" "$dir"
check_path "$machine_env" "$long_machine" "long PATH, uninstalled: the machine's as before"
"$wine" reg add "$machine_env" /v Path /t REG_EXPAND_SZ /f /d "${machine_path#REG_EXPAND_SZ    }" \
    >/dev/null 2>&1
"$wine" reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /f /d "${user_path#REG_EXPAND_SZ    }" \
    >/dev/null 2>&1
/usr/lib/wine/wineserver -w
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
