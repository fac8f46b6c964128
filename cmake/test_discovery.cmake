# How GoogleTest's cases become ctest tests, for every test program alike.
#
# gtest_discover_tests(TARGET [SLOW FILTER] [PROPERTIES ...]) as GoogleTest's own, with:
# - names without the printed parameter: a struct prints its bytes, pointers among them, so that
#   names changed with every build and ran to 400 characters, and ctest padded every line to that;
# - SLOW, a gtest filter ("Suite.*:Other.*") of the cases that take seconds: they are labelled
#   slow, beside any labels PROPERTIES gives, and `make check` leaves them out.
include(GoogleTest)

if(CMAKE_CROSSCOMPILING)
  # Under the emulator (wine) a start costs more than most tests take, and now and then one
  # ends at once with no output: each test program runs as one test, all its cases in one
  # start, and building needs no emulator to list them.
  function(gtest_discover_tests target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "SLOW" "PROPERTIES")
    add_test(NAME ${target} COMMAND ${target})
    if(arg_PROPERTIES)
      set_tests_properties(${target} PROPERTIES ${arg_PROPERTIES})
    endif()
    if(WINE_PREFIX)
      add_test(NAME ${target}_scratch_cleanup
               COMMAND ${CMAKE_COMMAND}
                       "-DPATTERNS=${WINE_PREFIX}/drive_c/users/*/Temp/${target}-*|${WINE_PREFIX}/drive_c/users/*/AppData/Local/Temp/${target}-*"
                       -P ${PROJECT_SOURCE_DIR}/cmake/remove_scratch_folders.cmake)
      set_tests_properties(${target} PROPERTIES FIXTURES_REQUIRED ${target}_scratch)
      set_tests_properties(${target}_scratch_cleanup PROPERTIES FIXTURES_CLEANUP ${target}_scratch)
    endif()
  endfunction()
else()
  function(gtest_discover_tests target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "SLOW" "PROPERTIES")
    if(NOT arg_SLOW)
      _gtest_discover_tests(${target} NO_PRETTY_VALUES PROPERTIES ${arg_PROPERTIES})
      return()
    endif()
    _gtest_discover_tests(${target} NO_PRETTY_VALUES TEST_FILTER "-${arg_SLOW}" PROPERTIES ${arg_PROPERTIES})
    _gtest_discover_tests(${target} NO_PRETTY_VALUES TEST_FILTER "${arg_SLOW}" TEST_LIST ${target}_SLOW_TESTS
                          PROPERTIES ${arg_PROPERTIES})
    # The label joins those of PROPERTIES once the slow cases are listed: a list of labels does not
    # pass through the discovery's own PROPERTIES whole.
    set(labels slow)
    cmake_parse_arguments(property "" "" "LABELS" ${arg_PROPERTIES})
    list(APPEND labels ${property_LABELS})
    set(label_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_slow_label.cmake)
    file(WRITE ${label_file} "if(${target}_SLOW_TESTS)\n"
                             "  set_tests_properties(\${${target}_SLOW_TESTS} PROPERTIES LABELS \"${labels}\")\n"
                             "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${label_file})
  endfunction()
endif()
