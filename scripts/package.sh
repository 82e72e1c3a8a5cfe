#!/usr/bin/env bash
# Builds Miarowid for release and its Debian package, and prints the package's path. Installs what
# the build and the packaging need on a fresh Debian 12 machine.
#   package.sh                 for this machine, from build/
#   package.sh --arch arm64    for arm64, cross-built into build-arm64/ with the multiarch
#                              packages (its library dependencies found among the arm64 ones)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

arch=
case "${1:-}" in
"") ;;
--arch)
    arch="${2:-}"
    ;;
*)
    echo "usage: $0 [--arch arm64]" >&2
    exit 2
    ;;
esac

# Only the package's path goes to standard output, so that deb="$(scripts/package.sh)" works.
if [ -z "$arch" ] || [ "$arch" = "$(dpkg --print-architecture)" ]; then
    install_packages "${MIAROWID_PACKAGES[@]}" dpkg-dev file >&2
    configure_and_build "$BUILD" -DCMAKE_BUILD_TYPE=Release >&2
elif [ "$arch" = arm64 ]; then
    source "$ROOT/scripts/cross.sh"
    install_packages dpkg-dev file >&2
    install_arm64_packages >&2
    BUILD="$ARM64_BUILD"
    configure_arm64 >&2
    cmake --build "$BUILD" --parallel "$(nproc)" >&2
else
    echo "no build for architecture $arch (arm64 or this machine's)" >&2
    exit 2
fi

# cpack reports "CPack: - package: <path> generated."; the path is all the caller needs.
log="$(cd "$BUILD" && cpack -G DEB)"
deb="$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' <<<"$log")"
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
    printf '%s\n' "$log" >&2
    echo "cpack wrote no .deb" >&2
    exit 1
fi
echo "$deb"
