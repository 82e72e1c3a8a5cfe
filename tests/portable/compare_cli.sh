#!/usr/bin/env bash
# Runs the same miarowid-cli commands through the native and the cross-built program and compares
# what each writes to standard output and standard error, and its exit status, byte for byte.
# Usage: compare_cli.sh NATIVE_CLI CROSS_CLI [EMULATOR]
# A Windows program's lines end in CR LF; the CRs are dropped.
set -euo pipefail

native="$1"
cross="$2"
emulator="${3:-}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One command a line, its arguments separated by a tab: the worked examples, the temperature
# text whose digits once depended on the machine, Polish names (UTF-8 arguments), the faults
# and the usage errors, the machine-readable forms, target units, and values from standard input
# (a line opening with "<" reads the values below).
cases=$'2.5\tkilometr
0.001019775\tTempC
-40\tTempF
1\tłokieć
--tsv\t1e308\tmetr
--json\t-0\tTempF
1e999\tmetr
--strict\tabc\tmetr
12abc\tmetr
--list
--list\t--json
--version
--nonsense
5\tkm\tjard
--tsv\t5\tkm\t--to\tjard,milaangielska
--json\t1\tmila
1\tcelcius
<-\tkm\tjard
<--strict\t-\tkm\tjard
<--json\t-\tkilometr\tmetr
<-\tkm'
values=$'1\n2,5\nabc\n1e308\n-3\n6,02e23\n'

failures=0
n=0
while IFS= read -r line; do
    : >"$work/input"
    if [ "${line:0:1}" = "<" ]; then
        line=${line:1}
        printf '%s' "$values" >"$work/input"
    fi
    IFS=$'\t' read -r -a args <<<"$line"
    n=$((n + 1))
    native_status=0
    "$native" "${args[@]}" <"$work/input" >"$work/native.out" 2>"$work/native.err" ||
        native_status=$?
    cross_status=0
    ${emulator:+"$emulator"} "$cross" "${args[@]}" <"$work/input" >"$work/cross.raw" \
        2>"$work/cross.rawerr" || cross_status=$?
    tr -d '\r' <"$work/cross.raw" >"$work/cross.out"
    tr -d '\r' <"$work/cross.rawerr" >"$work/cross.err"
    what="miarowid-cli ${args[*]}"
    if [ "$native_status" != "$cross_status" ]; then
        echo "FAIL $what: exit status $native_status natively, $cross_status cross-built" >&2
        failures=$((failures + 1))
    elif ! cmp -s "$work/native.out" "$work/cross.out"; then
        echo "FAIL $what: standard output differs" >&2
        diff "$work/native.out" "$work/cross.out" | head -n 10 >&2 || true
        failures=$((failures + 1))
    elif ! cmp -s "$work/native.err" "$work/cross.err"; then
        echo "FAIL $what: standard error differs" >&2
        diff "$work/native.err" "$work/cross.err" | head -n 10 >&2 || true
        failures=$((failures + 1))
    else
        echo "ok   $what (exit $native_status, $(wc -c <"$work/native.out") bytes)"
    fi
done <<<"$cases"
[ "$failures" -eq 0 ] || { echo "$failures of $n commands differ" >&2; exit 1; }
echo "all $n commands agree"
