#include "files/whole_file_replace.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "files/opened_folder.h"
#include "files/system_file.h"
#include "util/utf8_path.h"

namespace {

using system_file::OpenMode;

// Names that an earlier run left, or that another replace of the same file holds, are passed by.
constexpr int kScratchNames = 100;
constexpr const char* kScratchSuffix = ".new";

// Hidden beside the name, and short enough for any folder.
std::string ScratchName(const std::string& name, int attempt) {
  std::string number = attempt == 0 ? std::string() : std::to_string(attempt);
  const std::size_t room = system_file::kLongestName - 1 - number.size() - std::string(kScratchSuffix).size();
  // Appended to one string: GCC 12's optimiser warns of a bogus overlap in "." + a temporary.
  std::string scratch(1, '.');
  scratch.append(name, 0, room).append(number).append(kScratchSuffix);
  return scratch;
}

struct Scratch {
  std::optional<FileHandle> file;
  std::string name;
};

std::optional<Scratch> MakeScratch(const OpenedFolder& folder, const std::string& name, FileFailure* failure) {
  for (int attempt = 0; attempt < kScratchNames; ++attempt) {
    std::string scratch = ScratchName(name, attempt);
    FileFailure why;
    if (std::optional<FileHandle> file = folder.OpenFile(scratch, OpenMode::kCreatePrivate, &why)) {
      return Scratch{std::move(file), std::move(scratch)};
    }
    if (why.error != EEXIST) {
      if (failure) *failure = why;
      return std::nullopt;
    }
  }
  Fail(failure, EEXIST);
  return std::nullopt;
}

// Written, given the permissions of what it replaces (a link or no file: a new file's), flushed.
bool Fill(const OpenedFolder& folder, const std::string& name, const FileHandle& scratch,
          std::span<const std::uint8_t> bytes, FileFailure* failure) {
  const std::optional<FileHandle> old = folder.OpenFile(name, OpenMode::kRead);
  return scratch.WriteAt(0, bytes, failure) && scratch.ShareLike(old ? &*old : nullptr, failure) &&
         scratch.Sync(failure);
}

}  // namespace

bool ReplaceWholeFile(const std::string& path, std::span<const std::uint8_t> bytes, WholeFileFailure* failure) {
  FileFailure* why = failure != nullptr ? &failure->why : nullptr;
  const std::filesystem::path given = PathOfUtf8(path);
  const std::string name = Utf8OfPath(given.filename());
  // The folder as the path leads to it now, opened once: nothing after looks its path up again.
  const std::optional<OpenedFolder> folder =
      OpenedFolder::OpenResolved(given.has_parent_path() ? Utf8OfPath(given.parent_path()) : ".", why);
  if (!folder) {
    if (failure) failure->noPlace = true;
    return false;
  }
  return ReplaceWholeFileIn(*folder, name, bytes, failure);
}

bool ReplaceWholeFileIn(const OpenedFolder& folder, const std::string& name, std::span<const std::uint8_t> bytes,
                        WholeFileFailure* failure) {
  FileFailure* why = failure != nullptr ? &failure->why : nullptr;
  const auto noPlace = [&](int error) {
    if (failure) failure->noPlace = true;
    return Fail(why, error);
  };
  if (name.empty() || name == "." || name == "..") return noPlace(EISDIR);
  std::optional<Scratch> scratch = MakeScratch(folder, name, why);
  if (!scratch) return noPlace(why != nullptr ? why->error : errno);
  const bool filled = Fill(folder, name, *scratch->file, bytes, why);
  // Closed before the rename, as Windows wants a file it renames.
  scratch->file.reset();
  if (!filled || !folder.Rename(scratch->name, name, why)) {
    folder.Remove(scratch->name);
    return false;
  }
  return folder.Sync(why);
}
