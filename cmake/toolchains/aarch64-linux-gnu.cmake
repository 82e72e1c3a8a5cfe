# Cross-build for arm64 Linux on a Debian x86-64 machine, with Debian's multiarch packages
# (dpkg --add-architecture arm64; g++-aarch64-linux-gnu, qt6-base-dev:arm64, libqt6test6:arm64).
# The arm64 libraries and their CMake packages live in /usr/lib/aarch64-linux-gnu beside the
# native ones, so the root stays /; Qt's build tools (moc, rcc) are the host's, from /usr. Tests
# run under qemu-user: without -L, so that the arm64 loader installed by multiarch finds the
# arm64 libraries itself.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

find_program(MIAROWID_QEMU_AARCH64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${MIAROWID_QEMU_AARCH64})

set(QT_HOST_PATH /usr CACHE PATH "Where Qt's host tools are")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "Their CMake packages")

# Programs (compilers, moc) come from the host; libraries, headers and packages only from the
# arm64 side of the multiarch layout.
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config (which Qt's packages call for a few system libraries) sees the arm64 .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
