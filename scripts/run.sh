#!/usr/bin/env bash
# Builds Miarowid and starts it. Installs what the build needs on a fresh Debian 12 machine.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

install_packages "${MIAROWID_PACKAGES[@]}"
configure_and_build "$BUILD" -DCMAKE_BUILD_TYPE=Release
exec "$BUILD/ui/miarowid" "$@"
