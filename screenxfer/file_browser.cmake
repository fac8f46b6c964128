# The file browser, its drive table and its directory listings.
add_library(screenxfer_browser STATIC
  src/browser_windows.cpp
  src/directory_listing.cpp
  src/drive_paths.cpp
  src/drive_table.cpp
  src/drives.cpp
  src/file_browser.cpp
  src/name_list.cpp
  src/name_order.cpp
  src/shown_name.cpp
  src/typed_name.cpp
)
target_include_directories(screenxfer_browser PUBLIC src)
target_link_libraries(screenxfer_browser PUBLIC window PRIVATE util_utf8)

if(BUILD_TESTING)
  add_executable(file_browser_tests
    tests/drive_paths_test.cpp
    tests/directory_listing_test.cpp
    tests/drives_test.cpp
    tests/file_browser_test.cpp
    tests/name_list_test.cpp
    tests/name_order_test.cpp
    tests/shown_name_test.cpp
  )
  target_link_libraries(file_browser_tests PRIVATE screenxfer_browser console test_support GTest::gtest_main)
  gtest_discover_tests(file_browser_tests)
endif()

if(BUILD_BENCHMARKS)
  add_executable(file_browser_bench bench/file_browser_bench.cpp)
  target_link_libraries(file_browser_bench PRIVATE screenxfer_browser console test_support benchmark::benchmark)
endif()
