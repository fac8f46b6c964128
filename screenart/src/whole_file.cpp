/*
 * Leaves the writing to ReplaceWholeFile and ReplaceWholeFileIn and turns the failure they fill in
 * into a CommandError. Both functions share Throw, which names the folder only when noPlace is
 * set.
 */
#include "whole_file.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "command_error.h"
#include "files/whole_file_replace.h"
#include "util/utf8_path.h"

namespace {

[[noreturn]] void Throw(const std::string& file, const std::string& folder, const WholeFileFailure& failure) {
  const std::string start = std::string(kCannotWriteWholeFile) + ": " + file + ": ";
  if (failure.noPlace) throw CommandError(start + "cannot write in the folder " + folder + ": " + failure.why.Reason());
  throw CommandError(start + failure.why.Reason());
}

}  // namespace

void WriteWholeFile(const std::string& file, const std::vector<std::uint8_t>& bytes) {
  if (WholeFileFailure failure; !ReplaceWholeFile(file, bytes, &failure)) {
    // Made absolute first, since a bare name such as "a.png" has an empty parent path and the
    // message could name no folder.
    const std::filesystem::path folder = std::filesystem::absolute(PathOfUtf8(file)).parent_path();
    Throw(file, Utf8OfPath(folder), failure);
  }
}

void WriteWholeFileIn(const OpenedFolder& folder, const std::string& name, const std::vector<std::uint8_t>& bytes) {
  if (WholeFileFailure failure; !ReplaceWholeFileIn(folder, name, bytes, &failure)) {
    Throw(folder.PathOf(name), folder.System().path, failure);
  }
}
