#!/usr/bin/env bash
# Cross-builds the engine and the tables for 64-bit Windows with mingw-w64 into build-windows/
# and checks them under wine64 with the Qt-free engine-digest program against the native build.
# Debian ships no Qt for Windows, so the windows are not built here. Installs what it needs on a
# fresh Debian 12 machine; scripts/test.sh runs it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
source "$ROOT/scripts/cross.sh"

install_packages "${MIAROWID_PACKAGES[@]}" g++-mingw-w64-x86-64-posix wine64
build_native_references

started=$SECONDS
configure "$WINDOWS_BUILD" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchains/x86_64-w64-mingw32.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DMIAROWID_UI=OFF -DMIAROWID_QT_TESTS=OFF \
    -DMIAROWID_NATIVE_BUILD="$BUILD"
cmake --build "$WINDOWS_BUILD" --parallel "$(nproc)"
echo "Windows build: $((SECONDS - started)) s"

# wine keeps its state in a prefix of the build's own and needs no display. The first start
# creates the prefix, which takes a few seconds; the tests find it made.
export WINEPREFIX="$WINDOWS_BUILD/wineprefix" WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    started=$SECONDS
    /usr/lib/wine/wine64 "$WINDOWS_BUILD/tests/portable/miarowid_engine_digest.exe" --texts 1 \
        >/dev/null 2>"$WINDOWS_BUILD/wineprefix.log" ||
        { cat "$WINDOWS_BUILD/wineprefix.log" >&2; exit 1; }
    echo "wine prefix created in $((SECONDS - started)) s"
fi
started=$SECONDS
ctest --test-dir "$WINDOWS_BUILD" --output-on-failure --parallel "$(nproc)"
echo "Windows checks under wine: $((SECONDS - started)) s"
