#!/usr/bin/env bash
# Builds Miarowid and runs the whole test suite through CTest; exits non-zero on any failure.
# Installs everything the tests need on a fresh Debian 12 machine, the Polish locale included.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

# In CI a warning is an error, in every build the suite makes (native, arm64, Windows, the
# portable 128-bit class, ASan, fuzz); MIAROWID_WERROR=1 asks for the same anywhere.
if [ "${CI:-}" = true ]; then
    export MIAROWID_WERROR=1
fi

install_packages "${MIAROWID_PACKAGES[@]}" "${MIAROWID_TEST_TOOLS[@]}" clang-14 libclang-rt-14-dev \
    qt6-base-private-dev clang-format lintian weston freerdp2-x11 openssl gir1.2-gtk-3.0 man-db

# Every tracked C++ source must be as .clang-format lays it out: a dry run fails on any difference
# (reformat with `clang-format -i FILE`). For a quick local run before formatting, skip it with
# MIAROWID_SKIP_FORMAT_CHECK=1.
if [ "${MIAROWID_SKIP_FORMAT_CHECK:-0}" != 1 ]; then
    echo "Checking the layout of the C++ sources ($(clang-format --version))"
    sources=()
    while IFS= read -r -d '' f; do
        sources+=("$f")
    done < <(git -C "$ROOT" -c safe.directory="$ROOT" ls-files -z -- '*.cpp' '*.h')
    if [ "${#sources[@]}" -eq 0 ]; then
        echo "no C++ sources found: the format check needs a git checkout" >&2
        exit 1
    fi
    (cd "$ROOT" && clang-format --dry-run --Werror "${sources[@]}")
fi

ensure_polish_locale
configure_and_build "$BUILD" -DCMAKE_BUILD_TYPE=Release
ctest --test-dir "$BUILD" --output-on-failure --parallel "$(nproc)"

# The same suite cross-built for arm64 and run under qemu-user, and the engine built for Windows
# and checked under wine: both compare the engine's answers with this build's, text for text.
bash "$ROOT/scripts/test-arm64.sh"
bash "$ROOT/scripts/test-windows.sh"

# The number conversions with the portable 128-bit class in place of the compiler's own type,
# which every compiler here has: the engine and its tests only, and the answers of the engine and
# the command line compared with the native build's, text for text.
U128_BUILD="${MIAROWID_U128_BUILD_DIR:-$ROOT/build-u128}"
configure "$U128_BUILD" -DCMAKE_BUILD_TYPE=Release -DMIAROWID_UI=OFF \
    -DMIAROWID_FORCE_U128_FALLBACK=ON -DMIAROWID_NATIVE_BUILD="$BUILD"
cmake --build "$U128_BUILD" --parallel "$(nproc)" \
    --target tst_number_text tst_commit big_number_overfill miarowid_engine_digest miarowid-cli
ctest --test-dir "$U128_BUILD" --output-on-failure --parallel "$(nproc)" -L engine

# The whole suite once more with AddressSanitizer and UndefinedBehaviorSanitizer; the leak
# suppressions cover only the toolkit's own one-time allocations (see tests/lsan.supp).
ASAN_BUILD="${MIAROWID_ASAN_BUILD_DIR:-$ROOT/build-asan}"
configure_and_build "$ASAN_BUILD" -DMIAROWID_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0" \
    ctest --test-dir "$ASAN_BUILD" --output-on-failure --parallel "$(nproc)"

# The fuzz check of the commit cycle, deterministic: the whole seed corpus replayed, then a fixed
# number of runs from fixed seeds (about 30 s on two cores). A finding is a fault of this commit,
# never chance; random exploration is scripts/fuzz.sh SECONDS.
bash "$ROOT/scripts/fuzz.sh" fixed
