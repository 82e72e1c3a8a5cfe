#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: installs the Debian packages that are missing (through sudo
# when not root), then configures and builds into build/. Sourced, not run; a second run is quick.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${MIAROWID_BUILD_DIR:-$ROOT/build}"

# The Debian release the packages are picked for: 12 (bookworm) or 13 (trixie), from
# /etc/os-release. What differs between them is named once here, by miarowid_release_packages.
miarowid_debian_release() {
    local id version codename
    id=$(. /etc/os-release && echo "${ID:-}")
    version=$(. /etc/os-release && echo "${VERSION_ID:-}")
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    case "$id:$version:$codename" in
    debian:12:* | debian:*:bookworm) echo 12 ;;
    debian:13:* | debian:*:trixie) echo 13 ;;
    *)
        echo "Miarowid's scripts set up Debian 12 (bookworm) or Debian 13 (trixie); this is" \
            "${id:-an unknown system} ${version:-$codename}" >&2
        return 1
        ;;
    esac
}

# The packages whose names depend on the release, for RELEASE (12 or 13), and its suite's name
# (MIAROWID_DEBIAN_SUITE): the release's own clang and its sanitizer and libFuzzer runtime
# (MIAROWID_CLANG_VERSION, MIAROWID_CLANG_PACKAGES), and FreeRDP's X11 client, the Wayland test's
# keyboard (MIAROWID_RDP_PACKAGE); MIAROWID_SUITE_PACKAGES is all the native suite needs.
miarowid_release_packages() {
    case "$1" in
    12)
        MIAROWID_DEBIAN_SUITE=bookworm
        MIAROWID_CLANG_VERSION=14
        MIAROWID_RDP_PACKAGE=freerdp2-x11
        ;;
    13)
        MIAROWID_DEBIAN_SUITE=trixie
        MIAROWID_CLANG_VERSION=19
        MIAROWID_RDP_PACKAGE=freerdp3-x11
        ;;
    *)
        echo "no package choices for Debian $1" >&2
        return 1
        ;;
    esac
    MIAROWID_CLANG_PACKAGES=("clang-$MIAROWID_CLANG_VERSION" "libclang-rt-$MIAROWID_CLANG_VERSION-dev")
    # What the native suite needs beyond the build and the test tools below: the Wayland test's
    # compositor, RDP client and certificate, the screen-reader client's GTK bindings, the manual
    # page check and the package check.
    MIAROWID_SUITE_PACKAGES=("${MIAROWID_PACKAGES[@]}" "${MIAROWID_TEST_TOOLS[@]}" lintian weston
        "$MIAROWID_RDP_PACKAGE" openssl gir1.2-gtk-3.0 man-db)
}

# What every build needs; test.sh adds its own tools. The Wayland client library and Qt's private
# headers let a window closing under Wayland hand the keyboard back at once; qt6-wayland runs the
# program as a Wayland client (without it Qt falls back to X11 through Xwayland).
MIAROWID_PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-private-dev
    libwayland-dev qt6-wayland qt6-translations-l10n libgl-dev fonts-liberation fonts-dejavu-core)

# What the tests run besides the build: the real-window tests' X server, window manager and
# tools, the screen-reader client, the packaging checks' validators, and the Polish locale.
MIAROWID_TEST_TOOLS=(git locales xvfb xauth xdotool xclip desktop-file-utils appstream dpkg-dev
    file dbus-daemon dbus-x11 at-spi2-core python3-pyatspi openbox x11-utils)

MIAROWID_DEBIAN_RELEASE=$(miarowid_debian_release)
miarowid_release_packages "$MIAROWID_DEBIAN_RELEASE"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "need root to run: $*" >&2
        return 1
    fi
}

install_packages() {
    local missing=()
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    if [ "${#missing[@]}" -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
            "${missing[@]}"
    fi
}

# The engine tests run once more under a Polish locale, which must exist.
ensure_polish_locale() {
    if ! locale -a 2>/dev/null | grep -qi '^pl_PL\.utf-\?8$'; then
        as_root sed -i 's/^# *\(pl_PL.UTF-8 UTF-8\)/\1/' /etc/locale.gen
        grep -q '^pl_PL.UTF-8 UTF-8' /etc/locale.gen ||
            echo 'pl_PL.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
        as_root locale-gen
    fi
}

# Every build is configured with warnings as errors or not, as MIAROWID_WERROR says (1: errors;
# scripts/test.sh sets it in CI), so that a build folder never keeps a CI setting for a user.
configure() {
    local dir="$1"
    shift
    local werror=OFF
    [ "${MIAROWID_WERROR:-0}" = 1 ] && werror=ON
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$ROOT" -B "$dir" -G Ninja -DMIAROWID_WERROR="$werror" "$@"
    else
        cmake "$dir" -DMIAROWID_WERROR="$werror" "$@" >/dev/null
    fi
}

configure_and_build() {
    configure "$@"
    cmake --build "$1" --parallel "$(nproc)"
}
