# The command line, the screen file and transfer, the entry list and main.
set(SCREENXFER_SRC ${CMAKE_CURRENT_LIST_DIR}/src)

# Pure: reading the command line needs nothing else (the fuzzer drives it alone).
add_library(screenxfer_command_line STATIC ${SCREENXFER_SRC}/command_line.cpp)
target_include_directories(screenxfer_command_line PUBLIC ${SCREENXFER_SRC})
target_link_libraries(screenxfer_command_line PUBLIC util_decimal program)

add_library(screenxfer_core STATIC
  ${SCREENXFER_SRC}/entry_list.cpp
  ${SCREENXFER_SRC}/fresh_input.cpp
  ${SCREENXFER_SRC}/screen_preview.cpp
  ${SCREENXFER_SRC}/source_entry_check.cpp
  ${SCREENXFER_SRC}/transfer.cpp
  ${SCREENXFER_SRC}/transfer_program.cpp
  ${SCREENXFER_SRC}/user_message.cpp
)
target_include_directories(screenxfer_core PUBLIC ${SCREENXFER_SRC})
target_link_libraries(screenxfer_core PUBLIC screenfile screenxfer_command_line screenxfer_browser window)

add_executable(screenxfer ${SCREENXFER_SRC}/main.cpp)
target_link_libraries(screenxfer PRIVATE screenxfer_core console_backend)
add_windows_program_resources(screenxfer "copies a screen entry from one screen file into another")

if(BUILD_TESTING)
  # What only one system has, in files of each: pipes, /dev/full, symbolic links at the journal's
  # name, file size limits on a child and the drive table on POSIX; devices, named pipes and the
  # system's own drive letters on Windows.
  add_executable(screenxfer_tests
    ${CMAKE_CURRENT_LIST_DIR}/tests/command_line_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/entry_list_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/entry_list_${SYSTEM_SUFFIX}_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/screen_preview_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/transfer_program_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/transfer_program_${SYSTEM_SUFFIX}_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/transfer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/transfer_${SYSTEM_SUFFIX}_test.cpp
  )
  target_link_libraries(screenxfer_tests PRIVATE screenxfer_core test_support_gtest util_utf8 GTest::gtest_main)
  gtest_discover_tests(screenxfer_tests)
endif()

if(BUILD_TESTING AND NOT WIN32)
  # The real program on a pseudo-terminal.
  add_executable(screenxfer_e2e_tests
    ${CMAKE_CURRENT_LIST_DIR}/tests/e2e/screenxfer_e2e_test.cpp
  )
  target_link_libraries(screenxfer_e2e_tests PRIVATE test_support_pty GTest::gtest_main)
  target_compile_definitions(screenxfer_e2e_tests PRIVATE SCREENXFER="$<TARGET_FILE:screenxfer>")
  add_dependencies(screenxfer_e2e_tests screenxfer)
  gtest_discover_tests(screenxfer_e2e_tests PROPERTIES LABELS end-to-end)
endif()

if(BUILD_BENCHMARKS)
  add_executable(bench_screenxfer
    ${CMAKE_CURRENT_LIST_DIR}/bench/entry_list_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bench/transfer_bench.cpp
  )
  target_include_directories(bench_screenxfer PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tests)
  target_link_libraries(bench_screenxfer PRIVATE screenxfer_core test_support console benchmark::benchmark_main)
  target_compile_definitions(bench_screenxfer PRIVATE SCREENXFER="$<TARGET_FILE:screenxfer>")
  add_dependencies(bench_screenxfer screenxfer)
endif()
