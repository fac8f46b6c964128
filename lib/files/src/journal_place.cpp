#include "files/journal_place.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "files/record_journal.h"
#include "files/system_file.h"
#include "util/utf8_path.h"

namespace {

// The file's name and the suffix; a name too long for that keeps its start and gains the
// CRC-32 of the whole name, so that it still fits and still is the file's own.
std::string JournalNameOf(const std::string& name) {
  const std::string suffix = kJournalSuffix;
  if (name.size() + suffix.size() <= system_file::kLongestName) return name + suffix;
  char checksum[10];
  std::snprintf(checksum, sizeof checksum, "~%08lx",
                crc32(0, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size())));
  return name.substr(0, system_file::kLongestName - suffix.size() - 9) + checksum + suffix;
}

// What a symbolic link at the path points to; none when no link is there.
std::optional<std::string> LinkTarget(const std::string& path) {
  std::error_code error;
  std::filesystem::path target = std::filesystem::read_symlink(PathOfUtf8(path), error);
  if (error) return std::nullopt;
  return Utf8OfPath(target);
}

}  // namespace

std::optional<JournalPlace> JournalPlaceOf(const std::string& path, FileFailure* failure) {
  const auto fail = [&](int error) -> std::optional<JournalPlace> {
    if (failure) failure->error = error;
    return std::nullopt;
  };
  std::filesystem::path file;
  if (const std::optional<std::string> real = system_file::RealPath(path)) {
    file = PathOfUtf8(*real);
  } else if (errno == ENOENT) {
    // A link to nothing is kept as it is: creating a file there would take the link's place.
    if (const std::optional<std::string> target = LinkTarget(path)) {
      if (failure) failure->refusal = "a symbolic link to " + *target + ", which does not exist";
      return fail(ENOENT);
    }
    // A file still to be created: the journal goes beside its name in the real folder.
    const std::filesystem::path given = PathOfUtf8(path);
    const std::filesystem::path name = given.filename();
    if (name.empty() || name == "." || name == "..") return fail(EISDIR);
    const std::string parent = given.has_parent_path() ? Utf8OfPath(given.parent_path()) : ".";
    const std::optional<std::string> folder = system_file::RealPath(parent);
    if (!folder) return fail(errno);
    file = PathOfUtf8(*folder) / name;
  } else if (errno == ENODEV) {
    return fail(0);  // no regular file
  } else {
    return fail(errno);
  }
  const std::filesystem::path folder = file.parent_path();
  const std::string name = Utf8OfPath(file.filename());
  const std::string journalName = JournalNameOf(name);
  return JournalPlace{Utf8OfPath(file), Utf8OfPath(folder / PathOfUtf8(journalName)), Utf8OfPath(folder), name,
                      journalName};
}
