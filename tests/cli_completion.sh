#!/usr/bin/env bash
# The bash completion of miarowid-cli, as bash calls it: the words of a command line in
# COMP_WORDS, the completions read back from COMPREPLY. The program it asks for the units is the
# built one (under the cross-build's emulator, MIAROWID_EMULATOR, if any).
# Usage: cli_completion.sh COMPLETION_FILE CLI
set -uo pipefail

completion="$1"
cli="$2"
emulator="${MIAROWID_EMULATOR:-}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The command as the user typed it: a program on PATH named miarowid-cli.
printf '#!/bin/sh\nexec %s "%s" "$@"\n' "$emulator" "$cli" >"$work/miarowid-cli"
chmod +x "$work/miarowid-cli"
PATH="$work:$PATH"

# shellcheck source=/dev/null
source "$completion"
[ "$(complete -p miarowid-cli)" = "complete -F _miarowid_cli miarowid-cli" ] ||
    { echo "FAIL the completion is not registered for miarowid-cli" >&2; exit 1; }

failures=0
# check "EXPECTED COMPLETIONS" WORD...: the last word is the one completed.
check()
{
    local expected="$1"
    shift
    COMP_WORDS=(miarowid-cli "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _miarowid_cli miarowid-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local got="${COMPREPLY[*]}"
    if [ "$got" = "$expected" ]; then
        echo "ok   miarowid-cli $*: $got"
    else
        echo "FAIL miarowid-cli $*: \"$got\", expected \"$expected\"" >&2
        failures=$((failures + 1))
    fi
}

check "--to --tsv" --t
check "--json" --j
check "--strict" 1 --s
# a unit: field names, then symbols
check "wiorsta" 1 wio
check "psi" 1 ps
check "kilometr kilometr2 kilogram kilogramsila kilogramometr kilowatogodzina kilowat" 1 kilo
check "km km² kminuty kmnah km/h kmh" 1 km
check "KM" 1 KM
check "° °C °F" 1 °
# the target after the unit, and in --to's list: only units of the unit's quantity (no square
# or cubic yard, no square mile)
check "jard" 1 km jar
check "jard,milaangielska jard,milamorska jard,milapolska" 1 km --to jard,mila
# "cal" is the inch's field name and the calorie's symbol: the inch alone beside a length
check "--to=cal" 1 km --to=cal
check "kaloria" 1 J kal
check "funta funtp" 1 kg fun
# the Polish letters folded as the search folds them
check "lokiec" 1 łok
check "sazen sazenp" 1 sąż
check "lokiec" --define łok
check "--define" --d
# a negative number is a value: the unit comes after it
check "kilometr kilometr2 kilogram kilogramsila kilogramometr kilowatogodzina kilowat" -5 kilo
check "jard" -5 km jar
# nothing for the value, nor past the target
check "" ""
check "" 1 km jard ""
# values from standard input
check "mnas" - mna
# after --, a word that opens with "-" is an operand
check "stopa stopap stopa2 stopa3" -- -5 stopa

[ "$failures" -eq 0 ] || { echo "$failures completions wrong" >&2; exit 1; }
echo "all completions right"
