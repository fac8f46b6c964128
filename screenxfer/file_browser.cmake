# The file browser, its drive table and its directory listings. The drives, their paths and the
# listings are the system's own: a file for each system.
add_library(screenxfer_browser STATIC
  src/browser_layout.cpp
  src/directory_listing_rules.cpp
  src/directory_listing_${SYSTEM_SUFFIX}.cpp
  src/drive_letters.cpp
  src/drive_paths_${SYSTEM_SUFFIX}.cpp
  src/drive_system_${SYSTEM_SUFFIX}.cpp
  src/drive_table_${SYSTEM_SUFFIX}.cpp
  src/drives.cpp
  src/file_browser.cpp
  src/name_list.cpp
  src/name_order.cpp
  src/shown_name.cpp
  src/typed_name.cpp
)
target_include_directories(screenxfer_browser PUBLIC src)
target_link_libraries(screenxfer_browser PUBLIC window PRIVATE util_utf8)
if(WIN32)
  target_link_libraries(screenxfer_browser PRIVATE files util_wide)
endif()

if(BUILD_TESTING)
  # The names' order and looks, and the dialog, are the same everywhere; the drives and what the
  # tree of a dialog test stands on are each system's.
  add_executable(file_browser_tests
    tests/drive_letters_test.cpp
    tests/file_browser_fixture_${SYSTEM_SUFFIX}.cpp
    tests/file_browser_test.cpp
    tests/name_list_test.cpp
    tests/name_order_test.cpp
    tests/shown_name_test.cpp
  )
  if(WIN32)
    target_sources(file_browser_tests PRIVATE tests/drives_windows_test.cpp tests/file_browser_windows_test.cpp)
    target_link_libraries(file_browser_tests PRIVATE files)
  else()
    # The Linux drive table and what it makes of the tree (drives' roots, other letters, names as
    # bytes), links and entries of unknown type in a listing, folder permissions and a child.
    target_sources(file_browser_tests PRIVATE
      tests/drive_paths_test.cpp
      tests/directory_listing_test.cpp
      tests/drives_test.cpp
      tests/file_browser_posix_test.cpp
    )
    target_link_libraries(file_browser_tests PRIVATE test_support)
  endif()
  target_link_libraries(file_browser_tests PRIVATE screenxfer_browser console test_scratch_folder util_utf8
                        GTest::gtest_main)
  gtest_discover_tests(file_browser_tests)
endif()

if(BUILD_BENCHMARKS)
  add_executable(file_browser_bench bench/file_browser_bench.cpp)
  target_link_libraries(file_browser_bench PRIVATE screenxfer_browser console test_support benchmark::benchmark)
endif()
