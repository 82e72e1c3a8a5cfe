#!/usr/bin/env bash
# Builds Miarowid and runs the whole test suite through CTest; exits non-zero on any failure.
# Installs everything the tests need on a fresh Debian 12 machine, the Polish locale included.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

install_packages "${MIAROWID_PACKAGES[@]}" git locales xvfb xauth xdotool xclip \
    desktop-file-utils appstream dpkg-dev file lintian clang-14 libclang-rt-14-dev qt6-base-private-dev \
    clang-format dbus-daemon at-spi2-core python3-pyatspi openbox x11-utils \
    weston freerdp2-x11 openssl gir1.2-gtk-3.0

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

# The packaging check reads the manual pages with man.
install_packages man-db

# The engine tests run once more under a Polish locale, which must exist.
if ! locale -a 2>/dev/null | grep -qi '^pl_PL\.utf-\?8$'; then
    as_root sed -i 's/^# *\(pl_PL.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^pl_PL.UTF-8 UTF-8' /etc/locale.gen || echo 'pl_PL.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen
fi

configure_and_build "$BUILD" -DCMAKE_BUILD_TYPE=Release
ctest --test-dir "$BUILD" --output-on-failure --parallel "$(nproc)"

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
