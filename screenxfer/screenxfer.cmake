# The command line, the screen file and transfer, the entry list and main.
set(SCREENXFER_SRC ${CMAKE_CURRENT_LIST_DIR}/src)

# The screen file layout, shared with the sample tool.
add_library(screen_record STATIC ${SCREENXFER_SRC}/screen_record.cpp)
target_include_directories(screen_record PUBLIC ${SCREENXFER_SRC})

# Pure: reading the command line needs nothing else (the fuzzer drives it alone).
add_library(screenxfer_command_line STATIC ${SCREENXFER_SRC}/command_line.cpp)
target_include_directories(screenxfer_command_line PUBLIC ${SCREENXFER_SRC})

add_library(screenxfer_core STATIC
  ${SCREENXFER_SRC}/entry_list.cpp
  ${SCREENXFER_SRC}/file_handle.cpp
  ${SCREENXFER_SRC}/screen_preview.cpp
  ${SCREENXFER_SRC}/transfer.cpp
  ${SCREENXFER_SRC}/transfer_program.cpp
  ${SCREENXFER_SRC}/user_message.cpp
)
target_include_directories(screenxfer_core PUBLIC ${SCREENXFER_SRC})
target_link_libraries(screenxfer_core PUBLIC screen_record screenxfer_command_line screenxfer_browser window console_events)

add_executable(screenxfer ${SCREENXFER_SRC}/main.cpp)
target_link_libraries(screenxfer PRIVATE screenxfer_core)

add_executable(screenxfer_tests
  ${CMAKE_CURRENT_LIST_DIR}/tests/command_line_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/entry_list_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/screen_file_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/screen_preview_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/transfer_program_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/transfer_test.cpp
)
target_link_libraries(screenxfer_tests PRIVATE screenxfer_core console_headless GTest::gtest_main)
gtest_discover_tests(screenxfer_tests)
