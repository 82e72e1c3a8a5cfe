#!/usr/bin/env bash
# Builds Miarowid and runs the whole test suite through CTest; exits non-zero on any failure.
# Installs everything the tests need on a fresh Debian 12 machine, the Polish locale included.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

install_packages "${MIAROWID_PACKAGES[@]}" locales xvfb xauth xdotool \
    desktop-file-utils appstream dpkg-dev file

# The engine tests run once more under a Polish locale, which must exist.
if ! locale -a 2>/dev/null | grep -qi '^pl_PL\.utf-\?8$'; then
    as_root sed -i 's/^# *\(pl_PL.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^pl_PL.UTF-8 UTF-8' /etc/locale.gen || echo 'pl_PL.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen
fi

configure_and_build "$BUILD" -DCMAKE_BUILD_TYPE=Release
ctest --test-dir "$BUILD" --output-on-failure --parallel "$(nproc)"
