#!/usr/bin/env bash
# Builds Miarowid and runs the whole test suite through CTest; exits non-zero on any failure.
# Installs everything the tests need on a fresh Debian 12 or Debian 13 machine, the Polish locale
# included. With --native it stops after the native build's suite (what scripts/debian-root.sh
# runs in a root of the other release).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

native_only=0
case "${1:-}" in
"") ;;
--native) native_only=1 ;;
*)
    echo "usage: $0 [--native]" >&2
    exit 2
    ;;
esac

# In CI a warning is an error, in every build the suite makes (native, arm64, Windows, the
# portable 128-bit class, ASan, fuzz); MIAROWID_WERROR=1 asks for the same anywhere.
if [ "${CI:-}" = true ]; then
    export MIAROWID_WERROR=1
fi

# The layout of the sources is clang-format 14's, Debian 12's: Debian 13's clang-format 19 lays a
# few lines out otherwise, so the layout is checked on Debian 12 only.
format_check=0
if [ "${MIAROWID_SKIP_FORMAT_CHECK:-0}" != 1 ]; then
    if [ "$MIAROWID_DEBIAN_RELEASE" = 12 ]; then
        format_check=1
    else
        echo "The layout of the C++ sources is clang-format 14's: it is checked on Debian 12"
    fi
fi
packages=("${MIAROWID_SUITE_PACKAGES[@]}")
[ "$native_only" = 1 ] || packages+=("${MIAROWID_CLANG_PACKAGES[@]}")
[ "$format_check" = 0 ] || packages+=(clang-format)
install_packages "${packages[@]}"

# Every tracked C++ source must be as .clang-format lays it out: a dry run fails on any difference
# (reformat with `clang-format -i FILE`). For a quick local run before formatting, skip it with
# MIAROWID_SKIP_FORMAT_CHECK=1.
if [ "$format_check" = 1 ]; then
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
[ "$native_only" = 0 ] || exit 0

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
