/*
 * Ends the program with status 1 after an allocation failure, leaving a message behind. The
 * terminal is given up before printing, and explicitly, because std::exit does not destroy the
 * local objects of the functions still running.
 */
#include "console/fatal_error.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/screen.h"

void PrepareErrorScreen() {
  SetTextColor(7);
  SetTextBackground(0);
  SetCursorShape(CursorShape::Normal);
  ClearScreen();
  // The message must stand in the user's shell once the program has ended.
  LeaveTerminal();
}

void ReportMemoryError(std::string_view functionName, std::string_view variableName) {
  PrepareErrorScreen();
  // printf needs a terminating null, which a string_view does not promise, hence the copies.
  const std::string variable(variableName);
  const std::string function(functionName);
  std::printf("\n\nERROR: unable to allocate memory for %s in %s\n", variable.c_str(), function.c_str());
  std::exit(1);
}

void ReportWindowMemoryError(std::string_view methodName) {
  PrepareErrorScreen();
  const std::string method(methodName);
  std::printf("\n\nERROR: unable to allocate sufficient memory in %s\n", method.c_str());
  std::exit(1);
}
