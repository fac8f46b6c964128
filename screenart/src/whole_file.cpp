#include "whole_file.h"

#include <cstdint>
#include <string>
#include <vector>

#include "command_error.h"
#include "screenfile/whole_file_replace.h"

void WriteWholeFile(const std::string& file, const std::vector<std::uint8_t>& bytes) {
  WholeFileFailure failure;
  if (ReplaceWholeFile(file, bytes, &failure)) return;
  if (failure.noPlace) throw CommandError(file + ": cannot write there");
  throw CommandError(file + ": cannot write it (" + failure.why.Reason() + ")");
}
