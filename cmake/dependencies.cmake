# The libraries, each found only when a part that needs it is built. One block per library, so
# that replacing one touches one block.

if(BUILD_TESTING)
  if(CMAKE_CROSSCOMPILING)
    # No GoogleTest is installed for the target: built here from Debian's googletest sources,
    # its headers taken as system headers so that our warnings stay ours.
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
    # Wine's first start in a new prefix makes the prefix, which takes longer than a test may:
    # it is made now.
    if(WINE_PREFIX AND NOT EXISTS ${WINE_PREFIX})
      execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init COMMAND_ERROR_IS_FATAL ANY
                      OUTPUT_QUIET ERROR_QUIET)
    endif()
  else()
    find_package(GTest REQUIRED)
  endif()
endif()

# screenart's PNG pictures, and the README's screenshots: the fonts are compressed, and on Windows
# its own imaging component writes the PNG files.
if(WIN32)
  # The static zlib, so that the programs need no DLL beyond Windows' own.
  set(ZLIB_USE_STATIC_LIBS ON)
else()
  find_package(PNG REQUIRED)
endif()
find_package(ZLIB REQUIRED)

# itemedit's JSON export of the item file.
if(CMAKE_CROSSCOMPILING)
  # Headers alone, which the target's root does not hold; found in a folder of their own, so that
  # the build machine's other headers stay out of the target's sight.
  find_path(NLOHMANN_JSON_HEADERS nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(json_include ${CMAKE_BINARY_DIR}/nlohmann_json/include)
  file(MAKE_DIRECTORY ${json_include})
  file(CREATE_LINK ${NLOHMANN_JSON_HEADERS}/nlohmann ${json_include}/nlohmann SYMBOLIC)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${json_include})
else()
  find_package(nlohmann_json 3 REQUIRED)
endif()

# The rest serve the POSIX terminal and the parts built only there.
if(WIN32)
  return()
endif()

find_package(PkgConfig REQUIRED)

# The terminal's key strings and what it can do, from its terminfo entry.
pkg_check_modules(UNIBILIUM REQUIRED IMPORTED_TARGET unibilium)

if(BUILD_TESTING OR BUILD_BENCHMARKS)
  # The terminal emulator of the end-to-end tests and of the idle benchmark.
  pkg_check_modules(VTERM REQUIRED IMPORTED_TARGET vterm)
endif()

if(BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
  # Only to compare our renderer's bytes with ncursesw's.
  pkg_check_modules(NCURSESW REQUIRED IMPORTED_TARGET ncursesw)
endif()
