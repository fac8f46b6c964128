# `windows-zip`: the Windows programs with the README for Windows users, the licence, the man pages
# as plain text (Windows has no man) and the samples, in one zip, checked against what it must hold.
set(WINDOWS_ZIP_PROGRAMS screenxfer itemedit screenart)
set(WINDOWS_ZIP_NAME screentools-${PROJECT_VERSION}-windows-x64)
set(windows_zip ${PROJECT_BINARY_DIR}/${WINDOWS_ZIP_NAME}.zip)

set(man_pages)
foreach(program IN LISTS WINDOWS_ZIP_PROGRAMS)
  configure_file(docs/man/${program}.1.in man/${program}.1 @ONLY)
  list(APPEND man_pages ${PROJECT_BINARY_DIR}/man/${program}.1)
endforeach()

find_program(GROFF groff REQUIRED)
find_program(COL col REQUIRED)
add_custom_command(
  OUTPUT ${windows_zip}
  COMMAND ${CMAKE_COMMAND} -DZIP=${windows_zip} -DSTAGE=${PROJECT_BINARY_DIR}/zip/${WINDOWS_ZIP_NAME}
          "-DPROGRAMS=$<JOIN:$<TARGET_FILE:screenxfer>;$<TARGET_FILE:itemedit>;$<TARGET_FILE:screenart>,|>"
          -DREADME=${PROJECT_SOURCE_DIR}/docs/README-windows.txt -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE
          "-DMAN_PAGES=$<JOIN:${man_pages},|>" -DSAMPLES=${SAMPLES_DIR} -DGROFF=${GROFF} -DCOL=${COL}
          -DSTRIP=${CMAKE_STRIP}
          -P ${PROJECT_SOURCE_DIR}/cmake/make_windows_zip.cmake
  COMMAND ${CMAKE_COMMAND} -DZIP=${windows_zip} -DTOP=${WINDOWS_ZIP_NAME}
          -P ${PROJECT_SOURCE_DIR}/cmake/check_windows_zip.cmake
  DEPENDS ${WINDOWS_ZIP_PROGRAMS} samples ${man_pages} docs/README-windows.txt LICENSE cmake/make_windows_zip.cmake
          cmake/check_windows_zip.cmake
  COMMENT "Packing ${WINDOWS_ZIP_NAME}.zip"
  VERBATIM)
add_custom_target(windows-zip DEPENDS ${windows_zip})
