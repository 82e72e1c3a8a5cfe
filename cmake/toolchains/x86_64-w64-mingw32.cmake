# Cross-build for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix), run under
# Debian's wine64. Without a Qt for Windows (Debian ships none) only the engine, the tables and
# the Qt-free checks build: configure with -DMIAROWID_UI=OFF -DMIAROWID_QT_TESTS=OFF. The GUI
# needs Qt 6 for Windows on CMAKE_PREFIX_PATH.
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
