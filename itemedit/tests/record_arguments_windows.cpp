// The editor of the tests: writes the arguments it was given, one a line in UTF-8, to args.txt
// in the working directory, as Windows' own programs read them.
#include <windows.h>

#include <shellapi.h>

#include <fstream>

#include "util/wide_text.h"

int main() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr) return 1;
  std::ofstream out("args.txt", std::ios::binary);
  for (int i = 1; i < count; ++i) out << Utf8Text(arguments[i]) << '\n';
  LocalFree(arguments);
  return out ? 0 : 1;
}
