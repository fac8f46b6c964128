# Run by the windows-zip target: the zip ZIP holds exactly these files under the folder TOP, none
# of them empty, and its texts are plain ASCII with CR LF line ends, as a console's `type` and
# Notepad show them; anything missing or more, or a text otherwise, fails the build, and the zip is
# removed.
set(texts README.txt LICENSE.txt man/screenxfer.txt man/itemedit.txt man/screenart.txt)
set(expected
  screenxfer.exe itemedit.exe screenart.exe ${texts}
  samples/worlds.dat samples/towns.dat samples/dungeon.dat samples/items/items.dat
  samples/art/sunset-bay.ans samples/art/green-dragon-inn.ans samples/art/wide-coast.ans
  samples/art/tall-tower.ans samples/art/true-colour-lagoon.ans)

execute_process(COMMAND ${CMAKE_COMMAND} -E tar tvf ${ZIP} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" lines "${listing}")
set(found)
set(empty)
foreach(line IN LISTS lines)
  # "-rw-r--r--  0 user group  SIZE DATE TIME NAME"; folders end in "/".
  if(line MATCHES "^-.* ([0-9]+) [^ ]+ [^ ]+ ${TOP}/(.+)$")
    list(APPEND found ${CMAKE_MATCH_2})
    if(CMAKE_MATCH_1 EQUAL 0)
      list(APPEND empty ${CMAKE_MATCH_2})
    endif()
  elseif(line MATCHES "^-")
    list(APPEND found "${line}")
  endif()
endforeach()

set(missing ${expected})
list(REMOVE_ITEM missing ${found})
set(extra ${found})
list(REMOVE_ITEM extra ${expected})
if(missing OR extra OR empty)
  file(REMOVE ${ZIP})
  message(FATAL_ERROR "${ZIP}: missing: ${missing}; not expected: ${extra}; empty: ${empty}")
endif()

get_filename_component(zip_folder ${ZIP} DIRECTORY)
set(unpacked ${zip_folder}/zip-check)
file(REMOVE_RECURSE ${unpacked})
file(MAKE_DIRECTORY ${unpacked})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${ZIP} WORKING_DIRECTORY ${unpacked} COMMAND_ERROR_IS_FATAL ANY)
set(not_plain)
foreach(text IN LISTS texts)
  file(READ ${unpacked}/${TOP}/${text} bytes HEX)
  # One byte a pair, each pair followed by a space, so that a match starts on a byte.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\1 " bytes "${bytes}")
  string(REPLACE "0d 0a " "" without_line_ends "${bytes}")
  if(bytes MATCHES "(^| )[89a-f][0-9a-f] " OR without_line_ends MATCHES "(^| )0a ")
    list(APPEND not_plain ${text})
  endif()
endforeach()
file(REMOVE_RECURSE ${unpacked})
if(not_plain)
  file(REMOVE ${ZIP})
  message(FATAL_ERROR "${ZIP}: not plain ASCII with CR LF line ends: ${not_plain}")
endif()
list(LENGTH found count)
message(STATUS "${ZIP}: the ${count} files it must hold")
