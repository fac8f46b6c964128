#include "whole_file.h"

#include <cstdint>
#include <string>
#include <vector>

#include "command_error.h"
#include "screenfile/whole_file_replace.h"

namespace {

[[noreturn]] void Throw(const std::string& file, const WholeFileFailure& failure) {
  if (failure.noPlace) throw CommandError(file + ": cannot write there");
  throw CommandError(file + ": cannot write it (" + failure.why.Reason() + ")");
}

}  // namespace

void WriteWholeFile(const std::string& file, const std::vector<std::uint8_t>& bytes) {
  if (WholeFileFailure failure; !ReplaceWholeFile(file, bytes, &failure)) Throw(file, failure);
}

void WriteWholeFileIn(const OpenedFolder& folder, const std::string& name, const std::vector<std::uint8_t>& bytes) {
  if (WholeFileFailure failure; !ReplaceWholeFileIn(folder, name, bytes, &failure)) Throw(folder.PathOf(name), failure);
}
