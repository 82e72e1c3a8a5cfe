#!/usr/bin/env bash
# Cross-builds Miarowid for arm64 Linux into build-arm64/ with Debian's multiarch packages and
# runs its whole test suite under qemu-user (no binfmt needed: CTest and the real-window scripts
# start every arm64 program under qemu-aarch64-static), the engine's answers compared with the
# native build's. Installs what it needs on a fresh Debian 12 machine; scripts/test.sh runs it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
source "$ROOT/scripts/cross.sh"

install_packages "${MIAROWID_PACKAGES[@]}" "${MIAROWID_TEST_TOOLS[@]}"
install_arm64_packages qt6-base-private-dev:arm64
ensure_polish_locale
build_native_references

started=$SECONDS
configure_arm64 -DMIAROWID_NATIVE_BUILD="$BUILD"
cmake --build "$ARM64_BUILD" --parallel "$(nproc)"
echo "arm64 build: $((SECONDS - started)) s"
started=$SECONDS
ctest --test-dir "$ARM64_BUILD" --output-on-failure --parallel "$(nproc)"
echo "arm64 tests under qemu-user: $((SECONDS - started)) s"
