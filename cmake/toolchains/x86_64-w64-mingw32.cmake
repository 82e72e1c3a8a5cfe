# Cross-build for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix), run under
# Debian's wine64. Debian ships no Qt for Windows; scripts/qt-windows.sh builds one from Debian's
# source. The windows are then configured through that Qt's own bin/qt-cmake with
# -DQT_CHAINLOAD_TOOLCHAIN_FILE=<this file>: CMAKE_PREFIX_PATH alone does not find it, since
# CMAKE_FIND_ROOT_PATH below re-roots every prefix under the mingw-w64 tree, and a cross-built Qt
# also needs its QT_HOST_PATH, which qt-cmake gives. Without a Qt for Windows only the engine,
# the tables and the Qt-free checks build: -DMIAROWID_UI=OFF -DMIAROWID_QT_TESTS=OFF.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# The runtime (libgcc, libstdc++, winpthread) linked in, so that a program needs no DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Debian puts wine64 outside PATH.
find_program(MIAROWID_WINE64 wine64 PATHS /usr/lib/wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${MIAROWID_WINE64})

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
