# Cross-builds native 64-bit Windows programs with Debian's mingw-w64 (the posix thread model, for
# std::thread and std::mutex), linked statically, so that they need no DLL beyond Windows' own.
# The tests run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Debian's wine64 keeps its loader out of PATH.
find_program(WINE64 NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(WINE64)
  # A wine prefix of the build's own, so that the tests never touch the user's ~/.wine.
  set(WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
  # Wine names the host's files in the locale's character set: without UTF-8 (a login with no
  # LANG), a test's file name with a non-ASCII character cannot be made at all.
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all WINEPREFIX=${WINE_PREFIX} LC_ALL=C.UTF-8 ${WINE64})
endif()
