#!/usr/bin/env bash
# What the cross-builds share (test-arm64.sh, test-windows.sh, package.sh --arch arm64 and
# --windows): their
# packages, their build folders, and the native program whose answers they compare their own
# with. Sourced after setup.sh, not run.

ARM64_BUILD="${MIAROWID_ARM64_BUILD_DIR:-$ROOT/build-arm64}"
WINDOWS_BUILD="${MIAROWID_WINDOWS_BUILD_DIR:-$ROOT/build-windows}"

# The Windows side: mingw-w64 with POSIX threads, wine64 to run what it builds, NSIS for the
# installer, wixl and msibuild (msitools) for the MSI, and zip for the portable archive.
MIAROWID_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine64 nsis wixl msitools zip unzip dpkg-dev)

# The arm64 side of Debian's multiarch layout beside the native one: the cross compiler, qemu-user
# for running what it builds, and the arm64 builds of the libraries the project links, plus any
# named. The native packages stay as they are (apt only brings them to the same version).
install_arm64_packages() {
    install_packages "${MIAROWID_PACKAGES[@]}" g++-aarch64-linux-gnu qemu-user-static
    if ! dpkg --print-foreign-architectures | grep -qx arm64; then
        as_root dpkg --add-architecture arm64
    fi
    install_packages qt6-base-dev:arm64 libqt6test6:arm64 libgl-dev:arm64 libwayland-dev:arm64 \
        qt6-wayland:arm64 "$@"
}

configure_arm64() {
    configure "$ARM64_BUILD" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchains/aarch64-linux-gnu.cmake" \
        -DCMAKE_BUILD_TYPE=Release "$@"
}

# The Windows build with its windows, configured through the cross-built Qt's own qt-cmake
# (qt-windows.sh's qt_windows_prefix sets QT_WINDOWS_PREFIX), which chain-loads the project's
# toolchain file; a folder configured without that Qt, or with another, is configured afresh.
# Debian's Qt 6.8 source leaves a static Qt's plugins out of the CMake packages unless asked
# (QT_SKIP_AUTO_PLUGIN_INCLUSION): without them no program would link its platform plugin.
configure_windows() {
    local toolchain="$ROOT/cmake/toolchains/x86_64-w64-mingw32.cmake"
    if [ -f "$WINDOWS_BUILD/CMakeCache.txt" ] && {
        ! grep -qx "QT_CHAINLOAD_TOOLCHAIN_FILE:[A-Z]*=$toolchain" "$WINDOWS_BUILD/CMakeCache.txt" ||
            ! grep -qx "Qt6_DIR:PATH=$QT_WINDOWS_PREFIX/lib/cmake/Qt6" "$WINDOWS_BUILD/CMakeCache.txt"
    }; then
        rm -rf "$WINDOWS_BUILD/CMakeCache.txt" "$WINDOWS_BUILD/CMakeFiles"
    fi
    if [ ! -f "$WINDOWS_BUILD/CMakeCache.txt" ]; then
        "$QT_WINDOWS_PREFIX/bin/qt-cmake" -S "$ROOT" -B "$WINDOWS_BUILD" -G Ninja \
            -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
            -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF -DMIAROWID_NATIVE_BUILD="$BUILD" "$@"
    else
        cmake "$WINDOWS_BUILD" -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF -DMIAROWID_NATIVE_BUILD="$BUILD" \
            "$@" >/dev/null
    fi
}

# The native programs a cross-build compares its answers with (the engine-digest program, the
# command line where the tree has one, and the pages' first fields for the real window under
# wine), built if need be.
build_native_references() {
    configure "$BUILD" -DCMAKE_BUILD_TYPE=Release
    local targets=(miarowid_engine_digest)
    [ -f "$ROOT/cli/CMakeLists.txt" ] && targets+=(miarowid-cli)
    [ -f "$ROOT/tests/page_fields.cpp" ] && targets+=(miarowid_page_fields)
    cmake --build "$BUILD" --parallel "$(nproc)" --target "${targets[@]}"
}
