#!/usr/bin/env bash
# Compares the engine's answers of a cross-built program with the native one's, block by block,
# and on a difference prints the first text whose answers differ, from both.
# Usage: compare_digest.sh NATIVE_PROGRAM CROSS_PROGRAM [EMULATOR]
# The counts of texts and commits come from MIAROWID_DIGEST_ARGS (the program's own defaults when
# unset). A Windows program's lines end in CR LF; the CRs are dropped.
set -euo pipefail

native="$1"
cross="$2"
emulator="${3:-}"
read -r -a counts <<<"${MIAROWID_DIGEST_ARGS:-}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run_cross() {
    ${emulator:+"$emulator"} "$cross" "$@" | tr -d '\r'
}

"$native" "${counts[@]}" >"$work/native"
started=$SECONDS
run_cross "${counts[@]}" >"$work/cross"
echo "the cross-built program took $((SECONDS - started)) s${emulator:+ under $(basename "$emulator")}"

if cmp -s "$work/native" "$work/cross"; then
    tail -n 1 "$work/native"
    echo "the same answers on both"
    exit 0
fi

echo "FAIL: the answers differ" >&2
block="$( (diff "$work/native" "$work/cross" || true) | sed -n 's/^< block \([0-9]*\) .*/\1/p' | head -n 1)"
if [ -z "$block" ]; then
    (diff "$work/native" "$work/cross" || true) | head -n 20 >&2
    exit 1
fi
"$native" "${counts[@]}" --dump $((block * 4096)) 4096 >"$work/native.dump"
run_cross "${counts[@]}" --dump $((block * 4096)) 4096 >"$work/cross.dump"
(diff "$work/native.dump" "$work/cross.dump" || true) | awk '
    /^</ && !n { print "native: " substr($0, 3); n = 1 }
    /^>/ && !c { print "cross:  " substr($0, 3); c = 1 }
    n && c { exit }' | cut -c 1-2000 >&2
exit 1
