# Run by the windows-zip target: the zip ZIP holds exactly these files under the folder TOP, none
# of them empty; anything missing or more fails the build, and the zip is removed.
set(expected
  screenxfer.exe itemedit.exe screenart.exe README.md LICENSE
  man/screenxfer.txt man/itemedit.txt man/screenart.txt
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
list(LENGTH found count)
message(STATUS "${ZIP}: the ${count} files it must hold")
