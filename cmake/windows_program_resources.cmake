# A Windows program's resources: a manifest that makes UTF-8 its code page (activeCodePage), so
# that the C runtime and Windows' narrow calls take the programs' UTF-8 as it is, and a version
# resource, which the file's properties show.
function(add_windows_program_resources target description)
  if(NOT WIN32)
    return()
  endif()
  set(PROGRAM ${target})
  set(DESCRIPTION "${description}")
  set(MANIFEST ${PROJECT_SOURCE_DIR}/cmake/windows_program.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows_program.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc APPEND PROPERTY OBJECT_DEPENDS ${MANIFEST})
endfunction()
