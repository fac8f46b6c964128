# On Windows the programs draw into a console screen buffer of their own.
add_subdirectory(lib/windows_console)
add_library(console_backend INTERFACE)
target_link_libraries(console_backend INTERFACE windows_console)
