#!/usr/bin/env bash
# Builds the benchmarks and runs them all: the engine's figures beside their baselines (Google
# Benchmark), the commit through the real widgets, and the start-up of the real window against a
# bare Qt window under Xvfb. Prints one table: figure, Miarowid, baseline, ratio, target, met.
# Logs and the table are kept in the bench build's results/ folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
source "$ROOT/scripts/xvfb.sh"

BENCH_BUILD="${MIAROWID_BENCH_BUILD_DIR:-$ROOT/build-bench}"
RUNS=21 # launches of each program; the median is taken

install_packages "${MIAROWID_PACKAGES[@]}" libbenchmark-dev xvfb dbus-daemon \
    libx11-dev libxdamage-dev libxfixes-dev libxcb1-dev pkg-config

# The windows are measured once they exist in the tree.
ui=OFF
[ -f "$ROOT/ui/CMakeLists.txt" ] && ui=ON
cmake -S "$ROOT" -B "$BENCH_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIAROWID_BENCH=ON \
    -DMIAROWID_UI="$ui" >/dev/null
targets=(miarowid_bench_engine miarowid_bench_cli qtmin qtpage miarowid_startup)
# With the windows: the program itself, the commit through its widgets, a paste under X11, and the
# longest text a field holds (run by hand, see docs/architecture.md).
if [ "$ui" = ON ]; then
    targets+=(miarowid miarowid_bench_widgets miarowid_bench_paste miarowid_bench_hostile)
fi
cmake --build "$BENCH_BUILD" --parallel "$(nproc)" --target "${targets[@]}"

results="$BENCH_BUILD/results"
mkdir -p "$results"
rm -f "$results"/*.tsv
gbench=(--benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
    --benchmark_min_time=0.2)

echo "Engine benchmarks (log: $results/engine.log)"
"$BENCH_BUILD/bench/miarowid_bench_engine" "${gbench[@]}" \
    --figures_out="$results/engine.tsv" >"$results/engine.log" 2>&1

echo "miarowid-cli over 100000 values (log: $results/cli.log)"
"$BENCH_BUILD/bench/miarowid_bench_cli" "${gbench[@]}" \
    --figures_out="$results/cli.tsv" >"$results/cli.log" 2>&1

if [ -x "$BENCH_BUILD/bench/miarowid_bench_widgets" ]; then
    echo "Commit through the widgets (log: $results/widgets.log)"
    QT_QPA_PLATFORM=offscreen "$BENCH_BUILD/bench/miarowid_bench_widgets" "${gbench[@]}" \
        --figures_out="$results/widgets.tsv" >"$results/widgets.log" 2>&1
fi

# A private X server without a window manager, and one session bus for every launch: without it
# Qt would try to reach a bus at each start and the figures would mean little.
trap xvfb_stop EXIT
xvfb_start "$results/xvfb.log" 1280x1024x24 -noreset

if [ -x "$BENCH_BUILD/bench/miarowid_bench_paste" ]; then
    echo "A paste from a clipboard owner that answers at once (log: $results/paste.log)"
    env -u QT_QPA_PLATFORM DISPLAY="$XVFB_DISPLAY" "$BENCH_BUILD/bench/miarowid_bench_paste" \
        "${gbench[@]}" --figures_out="$results/paste.tsv" >"$results/paste.log" 2>&1
fi

program=()
[ -x "$BENCH_BUILD/ui/miarowid" ] && program=(--program "$BENCH_BUILD/ui/miarowid")
echo "Start-up, $RUNS launches of each, and of one bare page as the floor (log: $results/startup.log)"
env -u QT_QPA_PLATFORM -u DBUS_SESSION_BUS_ADDRESS DISPLAY="$XVFB_DISPLAY" \
    dbus-run-session -- "$BENCH_BUILD/bench/miarowid_startup" -n "$RUNS" -w 2 -v \
    --figures_out "$results/startup.tsv" --baseline "$BENCH_BUILD/bench/qtmin" "${program[@]}" \
    --floor "$BENCH_BUILD/bench/qtpage" \
    >"$results/startup.log" 2>&1

# Figures not measured yet still get their row.
[ -f "$results/widgets.tsv" ] || printf '%s\t%s\t%s\t%s\t%s\t%s\n' \
    "commit through widgets (Enter in metr)" "not built" "-" "-" "<= 150 us" "not run" \
    >"$results/widgets.tsv"

tables=("$results/startup.tsv" "$results/widgets.tsv" "$results/engine.tsv" "$results/cli.tsv")
[ -f "$results/paste.tsv" ] && tables+=("$results/paste.tsv")
{
    echo "# $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs, load $(cut -d' ' -f1-3 /proc/loadavg)"
    printf '%-44s %-22s %-22s %7s %-22s %s\n' figure Miarowid baseline ratio target met
    cat "${tables[@]}" |
        while IFS=$'\t' read -r figure mine base ratio target met; do
            printf '%-44s %-22s %-22s %7s %-22s %s\n' "$figure" "$mine" "$base" "$ratio" \
                "$target" "$met"
        done
} | tee "$results/table.txt"
