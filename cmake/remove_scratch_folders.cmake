# Run as a test after each test program under wine: removes the scratch folders it left in the
# wine prefix's temporary folder (PATTERNS, globs with "|" between them: wine 8's place and later
# wines'), as the child of a death test leaves its own, ended without its destructors; their names
# carry process ids, so each run would add more.
string(REPLACE "|" ";" PATTERNS "${PATTERNS}")
file(GLOB left LIST_DIRECTORIES true ${PATTERNS})
if(left)
  file(REMOVE_RECURSE ${left})
  list(LENGTH left count)
  message(STATUS "removed ${count} scratch folders")
endif()
