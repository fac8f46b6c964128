# The libraries, each found only when a part that needs it is built. One block per library, so
# that replacing one touches one block.
find_package(PkgConfig REQUIRED)

# The terminal's key strings and what it can do, from its terminfo entry.
pkg_check_modules(UNIBILIUM REQUIRED IMPORTED_TARGET unibilium)

# screenart's PNG pictures, and the README's screenshots.
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)

# itemedit's JSON export of the item file.
find_package(nlohmann_json 3 REQUIRED)

if(BUILD_TESTING OR BUILD_BENCHMARKS)
  # The terminal emulator of the end-to-end tests and of the idle benchmark.
  pkg_check_modules(VTERM REQUIRED IMPORTED_TARGET vterm)
endif()

if(BUILD_TESTING)
  find_package(GTest REQUIRED)
endif()

if(BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
  # Only to compare our renderer's bytes with ncursesw's.
  pkg_check_modules(NCURSESW REQUIRED IMPORTED_TARGET ncursesw)
endif()
