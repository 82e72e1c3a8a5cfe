#!/usr/bin/env bash
# Qt 6 for 64-bit Windows, cross-built with Debian's mingw-w64 from Debian's own qt6-base source
# (the same version as the host's Qt, whose moc, rcc and uic it uses), as a static Qt with only
# what the program needs: Core, Gui, Widgets, the Windows platform plugin (with its UI Automation
# accessibility), the offscreen plugin and Test.
#
# The result is installed into a cache outside the checkout, named by the source version and a
# hash of the configure options and the toolchain file, and reused while it is there:
#   ${MIAROWID_QT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/miarowid}/qt6-windows-VERSION-HASH
# Run, it prints that folder on its last line; sourced (after setup.sh), it offers
# qt_windows_prefix, which builds when need be and sets QT_WINDOWS_PREFIX.
set -euo pipefail
if [ -z "${ROOT:-}" ]; then
    source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
fi

QT_WINDOWS_CACHE="${MIAROWID_QT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/miarowid}"

# Everything but the install prefix: these, the source version and the toolchain file name the
# cached tree. tabletevent is off because Debian's tarball leaves out the wintab header, which
# the Windows plugin needs only for tablets; 6.4.2's Windows plugin does not compile without
# OpenGL, so it stays on as desktop OpenGL (loaded at run time).
QT_WINDOWS_OPTIONS=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_opengl=ON
    -DINPUT_opengl=desktop
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_openssl=OFF
)

# The source comes from the host release's deb-src entries (its suite, its updates and its
# security updates, where the host's qt6-base may come from); where the machine has none, they are
# added in a file of their own, and the sources already there are left as they are.
ensure_deb_src() {
    if apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package: qt6-base$'; then
        return
    fi
    local list=/etc/apt/sources.list.d/miarowid-deb-src.sources
    local suite="$MIAROWID_DEBIAN_SUITE"
    echo "Adding the $suite source archive in $list"
    as_root tee "$list" >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $suite-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    if ! apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package: qt6-base$'; then
        echo "qt6-base's source is not to be had: apt knows no source package qt6-base even" \
            "after adding $list (is deb.debian.org reachable?)" >&2
        return 1
    fi
}

# Every file the .dsc names must have the size and SHA-256 it gives, as apt-get source checks
# (the .dsc's own checksum is apt's, from the archive's signed index).
check_dsc() {
    local dir="$1" dsc="$2"
    local sums
    sums=$(awk '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 } on { print $1, $2, $3 }' \
        "$dir/$dsc")
    if [ -z "$sums" ]; then
        echo "$dsc names no files with SHA-256 checksums" >&2
        return 1
    fi
    local sum size name
    while read -r sum size name; do
        if [ ! -f "$dir/$name" ]; then
            echo "$name, named by $dsc, was not fetched" >&2
            return 1
        fi
        if [ "$(stat -c %s "$dir/$name")" != "$size" ] ||
            [ "$(sha256sum "$dir/$name" | cut -d' ' -f1)" != "$sum" ]; then
            echo "$name does not match the size and SHA-256 its $dsc gives" >&2
            return 1
        fi
    done <<<"$sums"
}

qt_windows_prefix() {
    install_packages "${MIAROWID_PACKAGES[@]}" g++-mingw-w64-x86-64-posix wine64 dpkg-dev
    local version lock
    version=$(dpkg-query -W -f="\${Version}" "qt6-base-dev:$(dpkg --print-architecture)")
    local hash
    # The toolchain file without its comments: rewording them builds nothing again.
    hash=$({
        printf '%s\n' "${QT_WINDOWS_OPTIONS[@]}"
        grep -v -e '^[[:space:]]*#' -e '^[[:space:]]*$' "$ROOT/cmake/toolchains/x86_64-w64-mingw32.cmake"
    } | sha256sum | cut -c1-12)
    QT_WINDOWS_PREFIX="$QT_WINDOWS_CACHE/qt6-windows-${version//[:~+]/_}-$hash"
    # The stamp is written last, so that a build cut short is never taken for a cached one.
    if [ -f "$QT_WINDOWS_PREFIX/miarowid-complete" ]; then
        return
    fi

    # One build of a version at a time: a second caller waits for the first and takes its tree.
    mkdir -p "$QT_WINDOWS_CACHE"
    exec {lock}>"$QT_WINDOWS_PREFIX.lock"
    flock "$lock"
    if [ -f "$QT_WINDOWS_PREFIX/miarowid-complete" ]; then
        exec {lock}>&-
        return
    fi

    ensure_deb_src
    local work="$QT_WINDOWS_PREFIX.build"
    rm -rf "$work"
    mkdir -p "$work/fetch"
    echo "Fetching qt6-base $version's source into $work"
    if ! (cd "$work/fetch" && apt-get source -q --download-only "qt6-base=$version"); then
        echo "qt6-base $version's source could not be fetched: the archive's deb-src entry must" \
            "serve this version, the host's qt6-base-dev" >&2
        return 1
    fi
    local dsc
    dsc=$(cd "$work/fetch" && ls ./*.dsc | head -n1)
    dsc=${dsc#./}
    check_dsc "$work/fetch" "$dsc"
    dpkg-source --no-check -x "$work/fetch/$dsc" "$work/src" >/dev/null

    local started=$SECONDS
    cmake -S "$work/src" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchains/x86_64-w64-mingw32.cmake" \
        -DCMAKE_INSTALL_PREFIX="$QT_WINDOWS_PREFIX" "${QT_WINDOWS_OPTIONS[@]}" \
        >"$work/configure.log" 2>&1 || {
        tail -n 40 "$work/configure.log" >&2
        echo "Qt for Windows did not configure: see $work/configure.log" >&2
        return 1
    }
    cmake --build "$work/build" --parallel "${MIAROWID_JOBS:-$(nproc)}" >"$work/build.log" 2>&1 || {
        tail -n 40 "$work/build.log" >&2
        echo "Qt for Windows did not build: see $work/build.log" >&2
        return 1
    }
    rm -rf "$QT_WINDOWS_PREFIX"
    cmake --install "$work/build" >"$work/install.log" 2>&1
    echo "qt6-base $version, ${QT_WINDOWS_OPTIONS[*]}" >"$QT_WINDOWS_PREFIX/miarowid-complete"
    echo "Qt for Windows built in $((SECONDS - started)) s: $QT_WINDOWS_PREFIX"
    rm -rf "$work"
    exec {lock}>&-
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    qt_windows_prefix
    echo "$QT_WINDOWS_PREFIX"
fi
