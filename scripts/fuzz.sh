#!/usr/bin/env bash
# Builds the libFuzzer target over the commit cycle (clang, with AddressSanitizer and
# UndefinedBehaviorSanitizer) and fuzzes for SECONDS (default 60) from the seed corpus in
# fuzz/corpus/. Exits non-zero on any finding: a crash, a sanitizer report, a broken invariant,
# a hang or a runaway allocation. Further arguments go to libFuzzer (e.g. -fork=8).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

FUZZ_SECONDS="${1:-60}"
shift || true
FUZZ_BUILD="${MIAROWID_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"

install_packages build-essential cmake ninja-build clang-14 libclang-rt-14-dev
configure_and_build "$FUZZ_BUILD" -DCMAKE_CXX_COMPILER=clang++-14 -DMIAROWID_FUZZ=ON \
    -DMIAROWID_UI=OFF -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo

# New inputs land in a scratch copy, so the repository's corpus stays as it is; findings are kept.
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/corpus" "$FUZZ_BUILD/findings"
cp "$ROOT"/fuzz/corpus/* "$WORK/corpus/"

echo "Fuzzing the commit cycle for ${FUZZ_SECONDS}s"
status=0
(cd "$WORK" && "$FUZZ_BUILD/fuzz/miarowid_fuzz" -max_total_time="$FUZZ_SECONDS" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$FUZZ_BUILD/findings/" "$@" \
    corpus >"$WORK/log" 2>&1) || status=$?
# The last progress line carries the execution count, also with -fork.
grep -E '^#[0-9]+' "$WORK/log" | tail -n 1 || true
grep -E '^(Done|stat::)' "$WORK/log" || true
if [ "$status" -ne 0 ]; then
    # The report: everything after the last progress line, with the saved input's name.
    grep -v -E '^#[0-9]+' "$WORK/log" | tail -n 60 >&2
    echo "fuzz: finding (exit $status); inputs are kept in $FUZZ_BUILD/findings/" >&2
    exit "$status"
fi
echo "fuzz: no findings"
