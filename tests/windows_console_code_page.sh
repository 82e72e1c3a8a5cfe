#!/usr/bin/env bash
# Runs windows_console_code_page on a terminal (script(1)), where wine gives it a console, and
# compares its report: the code page set before each run of the command line (852) is the one
# found after it, for every way the program ends.
# Usage: windows_console_code_page.sh CHECK.EXE MIAROWID-CLI.EXE
set -euo pipefail
wine="${MIAROWID_EMULATOR:?the Windows build names wine64 as its emulator}"
report="$(mktemp)"
trap 'rm -f "$report"' EXIT
script -qec "$(printf '%q ' "$wine" "$1" "Z:$2" "Z:$report")" /dev/null >/dev/null </dev/null
want=$'result 0 852\nerror 2 852\nhelp 0 852\nfailed-write 1 852'
got="$(tr -d '\r' <"$report")"
if [ "$got" = "$want" ]; then
    printf '%s\n' "$got"
else
    printf 'expected:\n%s\ngot:\n%s\n' "$want" "$got" >&2
    exit 1
fi
