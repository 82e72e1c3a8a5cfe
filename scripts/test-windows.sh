#!/usr/bin/env bash
# The Windows build, tested under wine: Qt for Windows cross-built from Debian's own source (once,
# then from its cache; see qt-windows.sh), then the program, the command line and the Qt test
# suite for 64-bit Windows with mingw-w64 into build-windows/. Under wine64 the offscreen suite
# runs as on Linux, the engine's answers are compared with the native build's text for text, the
# real window is driven on Xvfb, and the portable zip and the installer are made and tried
# (package.sh --windows). Installs what it needs on a fresh Debian 12 machine; scripts/test.sh
# runs it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
source "$ROOT/scripts/cross.sh"
source "$ROOT/scripts/qt-windows.sh"

install_packages "${MIAROWID_PACKAGES[@]}" "${MIAROWID_TEST_TOOLS[@]}" "${MIAROWID_WINDOWS_PACKAGES[@]}"
build_native_references

started=$SECONDS
qt_windows_prefix
echo "Qt for Windows ready in $((SECONDS - started)) s: $QT_WINDOWS_PREFIX"

started=$SECONDS
configure_windows
cmake --build "$WINDOWS_BUILD" --parallel "$(nproc)"
echo "Windows build: $((SECONDS - started)) s"

# wine keeps its state in a prefix of the build's own; the offscreen tests need no display. The
# first start creates the prefix, which takes a few seconds; the tests find it made. The tests on
# a display make a prefix of their own on theirs.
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

started=$SECONDS
bash "$ROOT/scripts/package.sh" --windows --test
echo "Windows packages made and tried under wine: $((SECONDS - started)) s"
