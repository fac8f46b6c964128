# What `cmake --install` puts in place. Each program brings its man page (docs/man/PROGRAM.1.in)
# and its bash completion (completions/PROGRAM): adding a program is adding its name here.
set(INSTALLED_PROGRAMS screenxfer itemedit screenart)

# The Debian package leaves stripping to its own tools, which keep the symbols apart.
option(INSTALL_STRIPPED "Strip the programs as they are installed" ON)

foreach(program IN LISTS INSTALLED_PROGRAMS)
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(INSTALL_STRIPPED)
    install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\" COMMAND_ERROR_IS_FATAL ANY)")
  endif()
  configure_file(docs/man/${program}.1.in man/${program}.1 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/man/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES completions/${program} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
endforeach()

install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${SAMPLES_DIR}/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
