#!/usr/bin/env bash
# Builds the libFuzzer target over the commit cycle (clang, with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it in one of two ways:
#
#   scripts/fuzz.sh [SECONDS] [libFuzzer args]
#       explores for SECONDS (default 60) from the seed corpus in fuzz/corpus/, with a new random
#       seed each time; further arguments go to libFuzzer (e.g. -fork=8).
#   scripts/fuzz.sh fixed
#       the check test.sh runs: every file of fuzz/corpus/ replayed as it is, then two runs of
#       FIXED_RUNS executions each (one per core), from the fixed seeds FIXED_SEEDS. The same
#       commit runs the same inputs every time, so a finding there is a fault, never chance.
#
# Exits non-zero on any finding: a crash, a sanitizer report, a broken invariant, a hang or a
# runaway allocation. A finding's input is kept in build-fuzz/findings/ and replays with
# build-fuzz/fuzz/miarowid_fuzz FILE.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

# About 30 seconds on two cores (measured under taskset -c 0,1): both runs go side by side.
FIXED_SEEDS=(1 2)
FIXED_RUNS=36000

MODE="${1:-60}"
shift || true
FUZZ_BUILD="${MIAROWID_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
FUZZER="$FUZZ_BUILD/fuzz/miarowid_fuzz"

install_packages build-essential cmake ninja-build "${MIAROWID_CLANG_PACKAGES[@]}"
configure "$FUZZ_BUILD" -DCMAKE_CXX_COMPILER="clang++-$MIAROWID_CLANG_VERSION" -DMIAROWID_FUZZ=ON \
    -DMIAROWID_UI=OFF -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Only the fuzzer: the other programs would link the instrumented libraries without its runtime.
cmake --build "$FUZZ_BUILD" --parallel "$(nproc)" --target miarowid_fuzz

# New inputs land in scratch folders, so the repository's corpus stays as it is; findings are kept.
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$FUZZ_BUILD/findings"
common=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="$FUZZ_BUILD/findings/")

# The report of a failed run: everything after its last progress line, with the saved input.
report() {
    local log="$1" status="$2"
    grep -v -E '^#[0-9]+' "$log" | tail -n 60 >&2
    echo "fuzz: finding (exit $status); inputs are kept in $FUZZ_BUILD/findings/" >&2
}

if [ "$MODE" = fixed ]; then
    start=$SECONDS
    # The seeds in name order (C collation): libFuzzer sorts them by size only, so ties keep the
    # order given, and a corpus read from a folder would come in the file system's order.
    seeds=()
    while IFS= read -r f; do
        seeds+=("$f")
    done < <(cd "$ROOT/fuzz/corpus" && LC_ALL=C ls -1 | sed "s|^|$ROOT/fuzz/corpus/|")
    (IFS=,; printf '%s' "${seeds[*]}") >"$WORK/seeds"

    echo "Replaying the ${#seeds[@]} inputs of fuzz/corpus/"
    status=0
    "$FUZZER" "${common[@]}" "${seeds[@]}" >"$WORK/replay.log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        grep -v -E '^(Running|Executed) ' "$WORK/replay.log" | tail -n 60 >&2
        echo "fuzz: finding (exit $status) in $(grep '^Running: ' "$WORK/replay.log" | tail -n 1 \
            | cut -d' ' -f2-)" >&2
        exit "$status"
    fi

    echo "Fuzzing the commit cycle: seeds ${FIXED_SEEDS[*]}, $FIXED_RUNS runs each"
    pids=()
    for seed in "${FIXED_SEEDS[@]}"; do
        mkdir "$WORK/corpus-$seed"
        # -reload=0: nothing read back from the folder mid-run; -seed_inputs keeps the order.
        "$FUZZER" "${common[@]}" -seed="$seed" -runs="$FIXED_RUNS" -reload=0 \
            -seed_inputs=@"$WORK/seeds" "$WORK/corpus-$seed" >"$WORK/seed-$seed.log" 2>&1 &
        pids+=($!)
    done
    failed=0
    for i in "${!FIXED_SEEDS[@]}"; do
        seed="${FIXED_SEEDS[$i]}"
        status=0
        wait "${pids[$i]}" || status=$?
        echo "seed $seed: $(grep -E '^#[0-9]+' "$WORK/seed-$seed.log" | tail -n 1 || true)"
        if [ "$status" -ne 0 ]; then
            report "$WORK/seed-$seed.log" "$status"
            failed="$status"
        fi
    done
    [ "$failed" -eq 0 ] || exit "$failed"
    echo "fuzz: no findings ($((SECONDS - start)) s)"
    exit 0
fi

FUZZ_SECONDS="$MODE"
mkdir -p "$WORK/corpus"
cp "$ROOT"/fuzz/corpus/* "$WORK/corpus/"

echo "Fuzzing the commit cycle for ${FUZZ_SECONDS}s"
status=0
(cd "$WORK" && "$FUZZER" -max_total_time="$FUZZ_SECONDS" "${common[@]}" "$@" corpus \
    >"$WORK/log" 2>&1) || status=$?
# The seed, to run the same exploration again with -seed=N (without -fork).
grep -E '^INFO: Seed: ' "$WORK/log" || true
# The last progress line carries the execution count, also with -fork.
grep -E '^#[0-9]+' "$WORK/log" | tail -n 1 || true
grep -E '^(Done|stat::)' "$WORK/log" || true
if [ "$status" -ne 0 ]; then
    report "$WORK/log" "$status"
    exit "$status"
fi
echo "fuzz: no findings"
