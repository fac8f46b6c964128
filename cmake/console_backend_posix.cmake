# On POSIX the programs draw on the terminal: the renderer's bytes and the backend that sends them.
add_subdirectory(lib/terminal_output)
add_subdirectory(lib/terminal_backend)
add_library(console_backend INTERFACE)
target_link_libraries(console_backend INTERFACE terminal_backend)
