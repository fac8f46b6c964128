#include "program/program_arguments.h"

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "util/wide_text.h"

// The C runtime splits the command line by the same rules.
std::vector<std::string> ProgramArguments(int, char**) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> utf8;
  for (int i = 1; i < count; ++i) utf8.push_back(Utf8Text(arguments[i]));
  LocalFree(arguments);
  return utf8;
}
