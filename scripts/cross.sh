#!/usr/bin/env bash
# What the cross-builds share (test-arm64.sh, test-windows.sh, package.sh --arch arm64): their
# packages, their build folders, and the native program whose answers they compare their own
# with. Sourced after setup.sh, not run.

ARM64_BUILD="${MIAROWID_ARM64_BUILD_DIR:-$ROOT/build-arm64}"
WINDOWS_BUILD="${MIAROWID_WINDOWS_BUILD_DIR:-$ROOT/build-windows}"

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

# The native programs a cross-build compares its answers with (the engine-digest program, and
# the command line where the tree has one), built if need be.
build_native_references() {
    configure "$BUILD" -DCMAKE_BUILD_TYPE=Release
    local targets=(miarowid_engine_digest)
    [ -f "$ROOT/cli/CMakeLists.txt" ] && targets+=(miarowid-cli)
    cmake --build "$BUILD" --parallel "$(nproc)" --target "${targets[@]}"
}
