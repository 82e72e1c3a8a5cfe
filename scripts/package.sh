#!/usr/bin/env bash
# Builds Miarowid for release and its Debian package, and prints the package's path. Installs what
# the build and the packaging need on a fresh Debian 12 machine.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

# Only the package's path goes to standard output, so that deb="$(scripts/package.sh)" works.
install_packages "${MIAROWID_PACKAGES[@]}" dpkg-dev file >&2
configure_and_build "$BUILD" -DCMAKE_BUILD_TYPE=Release >&2

# cpack reports "CPack: - package: <path> generated."; the path is all the caller needs.
log="$(cd "$BUILD" && cpack -G DEB)"
deb="$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' <<<"$log")"
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
    printf '%s\n' "$log" >&2
    echo "cpack wrote no .deb" >&2
    exit 1
fi
echo "$deb"
