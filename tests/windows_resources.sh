#!/usr/bin/env bash
# The application manifests and the icon of miarowid.exe and miarowid-cli.exe as Windows reads
# them (under wine): both declare Windows 10/11, the invoker's rights and UTF-8; the window is
# per-monitor DPI aware; both icons hold the 16-colour 32 x 32 image and true-colour 16, 24, 48
# and 256 px ones.
# Usage: windows_resources.sh RESOURCES.EXE MIAROWID.EXE MIAROWID-CLI.EXE
set -euo pipefail
reader="$1" gui="$2" cli="$3"
wine="${MIAROWID_EMULATOR:?the Windows build names wine64 as its emulator}"
got="$("$wine" "$reader" "Z:$gui" "Z:$cli" | tr -d '\r')"
fail=0
check() { # file what pattern
    if grep -F "Z:$1"$'\t'"$2"$'\t' <<<"$got" | cut -f3- | grep -q -e "$3"; then
        echo "ok   $(basename "$1"): $2 $3"
    else
        echo "FAIL $(basename "$1"): no $2 $3" >&2
        fail=1
    fi
}
for exe in "$gui" "$cli"; do
    check "$exe" manifest '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>'
    check "$exe" manifest '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>'
    check "$exe" manifest '<activeCodePage [^>]*>UTF-8</activeCodePage>'
    check "$exe" icon $'^32x32\t4 bit\tbmp$'
    for size in 16 24 48; do
        check "$exe" icon "^${size}x${size}"$'\t32 bit\tbmp$'
    done
    check "$exe" icon $'^256x256\t32 bit\tpng$'
done
check "$gui" manifest '<dpiAwareness [^>]*>PerMonitorV2</dpiAwareness>'
check "$gui" manifest '<dpiAware [^>]*>true/pm</dpiAware>'
if [ "$fail" != 0 ]; then
    printf '%s\n' "$got" >&2
fi
exit "$fail"
