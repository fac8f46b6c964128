# Run by the windows-zip target: lays out STAGE and packs it into ZIP. The lists come with "|"
# between their items, which no path here holds.
foreach(list IN ITEMS PROGRAMS MAN_PAGES)
  string(REPLACE "|" ";" ${list} "${${list}}")
endforeach()

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/man)
file(COPY ${PROGRAMS} DESTINATION ${STAGE})

# Text as Windows' own tools show it (type, Notepad): line ends CR LF.
function(write_with_crlf text file)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${file} "${text}")
endfunction()
file(READ ${README} text)
write_with_crlf("${text}" ${STAGE}/README.txt)
file(READ ${LICENSE} text)
write_with_crlf("${text}" ${STAGE}/LICENSE.txt)
# The build keeps its debugging symbols; a user's copy has no use for them.
foreach(program IN LISTS PROGRAMS)
  get_filename_component(name ${program} NAME)
  execute_process(COMMAND ${STRIP} ${STAGE}/${name} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
foreach(page IN LISTS MAN_PAGES)
  get_filename_component(name ${page} NAME_WE)
  # Plain ASCII, which every console code page shows (groff's hyphens and quotes as - and ');
  # overstrikes rather than colour sequences, which col -b then takes out; spaces, not tabs.
  execute_process(COMMAND ${GROFF} -man -Tascii -P-c ${page} COMMAND ${COL} -bx OUTPUT_VARIABLE text
                  COMMAND_ERROR_IS_FATAL ANY)
  write_with_crlf("${text}" ${STAGE}/man/${name}.txt)
endforeach()
# The folder locks that the Windows file layer leaves beside the files it wrote are no samples.
file(COPY ${SAMPLES}/ DESTINATION ${STAGE}/samples PATTERN screentools.lock EXCLUDE)

get_filename_component(parent ${STAGE} DIRECTORY)
get_filename_component(top ${STAGE} NAME)
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${top} WORKING_DIRECTORY ${parent}
                COMMAND_ERROR_IS_FATAL ANY)
