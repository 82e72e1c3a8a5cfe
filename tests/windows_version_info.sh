#!/usr/bin/env bash
# The version resource of miarowid.exe and miarowid-cli.exe as Windows reads it (through
# GetFileVersionInfo, under wine): every value Explorer's Properties show, the copyright as
# LICENSE has it.
# Usage: windows_version_info.sh INFO.EXE VERSION LICENSE MIAROWID.EXE MIAROWID-CLI.EXE
set -euo pipefail
info="$1" version="$2" license="$3" gui="$4" cli="$5"
wine="${MIAROWID_EMULATOR:?the Windows build names wine64 as its emulator}"
copyright="$(grep -m1 '^Copyright ' "$license")"

expected() { # file description
    printf '%s\t%s\t%s\n' "$1" "fixed FileVersion" "$version.0" "$1" FileDescription "$2" \
        "$1" ProductName Miarowid "$1" FileVersion "$version" "$1" ProductVersion "$version" \
        "$1" LegalCopyright "$copyright" "$1" CompanyName "${copyright#Copyright (c) * }" \
        "$1" OriginalFilename "$(basename "$1")"
}
want="$(expected "Z:$gui" "Miarowid – przelicznik jednostek dla inżynierów"
    expected "Z:$cli" "Miarowid – przelicznik jednostek, wiersz poleceń")"
got="$("$wine" "$info" "Z:$gui" "Z:$cli" | tr -d '\r' | sed 's|\\|/|g')"
if [ "$got" = "$want" ]; then
    printf '%s\n' "$got"
else
    echo "expected:" >&2
    printf '%s\n' "$want" | cat -A >&2
    echo "got:" >&2
    printf '%s\n' "$got" | cat -A >&2
    exit 1
fi
