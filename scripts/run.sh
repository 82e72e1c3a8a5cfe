#!/usr/bin/env bash
# Builds the Miarowid program, and nothing else, and starts it. Installs what the build needs on a
# fresh Debian 12 or Debian 13 machine.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

install_packages "${MIAROWID_PACKAGES[@]}"
# Only the program: the tests are built by test.sh, when they are wanted.
configure "$BUILD" -DCMAKE_BUILD_TYPE=Release
cmake --build "$BUILD" --parallel "$(nproc)" --target miarowid
exec "$BUILD/ui/miarowid" "$@"
