/*
 * Removes a record from a screen file or moves it to another entry, rewriting only the bytes that
 * shift. Both changes open the existing file under its journal, check the entry numbers against
 * its present length, read the affected bytes and hand them back in their new order through one
 * Replace, so that a change is a single journaled write.
 */
#include "screenfile/entry_order.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screenfile/journaled_file.h"

namespace {

using Kind = ScreenFileFailure::Kind;

FileFailure SystemError(int error) {
  FileFailure why;
  why.error = error;
  return why;
}

// Another program's lock or an untrusted journal is said as such, as for every other write.
std::optional<ScreenFileFailure> Failure(Kind kind, const std::string& file, const FileFailure& why) {
  return ScreenFileFailureOf(kind, file, why);
}

// The file under its journal, only when it exists already: these changes never create one.
std::optional<JournaledFile> OpenExisting(const std::string& path, std::optional<ScreenFileFailure>& failure) {
  // The opening for reading comes first because it fails on a missing file, before
  // JournaledFile::Open is reached.
  FileFailure why;
  if (!OpenScreenFile(path, &why)) {
    failure = Failure(Kind::kCannotOpenDestination, path, why);
    return std::nullopt;
  }
  std::optional<JournaledFile> file = JournaledFile::Open(path, &why);
  if (!file) failure = Failure(Kind::kCannotOpenDestination, path, why);
  return file;
}

// Only whole records count: in a file of 30000 bytes entries 1 and 2 pass, and 3 fails as "entry 3
// of 2". 0 is refused here and does not mean append.
std::optional<ScreenFileFailure> CheckEntry(const JournaledFile& file, const std::string& path, std::int16_t entry) {
  const std::optional<std::int64_t> length = file.Length();
  if (!length) return Failure(Kind::kCannotReadSource, path, SystemError(errno));
  const std::int16_t count = EntryCountOf(*length);
  if (entry >= 1 && entry <= count) return std::nullopt;
  return ScreenFileFailure{
      Kind::kNoSuchSourceEntry, path, "entry " + std::to_string(entry) + " of " + std::to_string(count), {}};
}

}  // namespace

std::optional<ScreenFileFailure> RemoveScreenRecord(const std::string& path, std::int16_t entry) {
  std::optional<ScreenFileFailure> failure;
  std::optional<JournaledFile> file = OpenExisting(path, failure);
  if (!file) return failure;
  failure = CheckEntry(*file, path, entry);
  if (failure) return failure;
  FileFailure why;
  const std::int64_t offset = EntryOffset(entry);
  const std::optional<std::int64_t> length = file->Length();
  // Reads up to the file's length and not to the last whole record, so that a cut-short tail moves
  // down too. Removing entry 2 of 3 puts bytes 22902 to 34353 at 11451 and leaves 22902 bytes.
  const std::optional<std::vector<std::uint8_t>> after =
      length ? file->BytesBetween(offset + kScreenRecordSize, *length, &why) : std::nullopt;
  if (!after) return Failure(Kind::kCannotReadSource, path, length ? why : SystemError(errno));
  if (!file->Replace(offset, *after, *length - kScreenRecordSize, &why)) {
    return Failure(Kind::kCannotWriteDestination, path, why);
  }
  return std::nullopt;
}

std::optional<ScreenFileFailure> MoveScreenRecord(const std::string& path, std::int16_t from, std::int16_t to) {
  std::optional<ScreenFileFailure> failure;
  std::optional<JournaledFile> file = OpenExisting(path, failure);
  if (!file) return failure;
  failure = CheckEntry(*file, path, from);
  if (!failure) failure = CheckEntry(*file, path, to);
  if (failure) return failure;
  const std::optional<std::int64_t> length = file->Length();
  if (!length) return Failure(Kind::kCannotReadSource, path, SystemError(errno));
  // Checked after both entries, so that a move of a missing entry onto itself still fails;
  // otherwise nothing is written.
  if (from == to) return std::nullopt;
  // The records between the two entries shift by one place, and those outside stay. Moving 4 to 2
  // spans bytes 11451 to 45804, where records 2, 3, 4 become 4, 2, 3; moving 2 to 4 makes them 3,
  // 4, 2.
  const std::int64_t start = EntryOffset(std::min(from, to));
  const std::int64_t end = EntryOffset(std::max(from, to)) + kScreenRecordSize;
  FileFailure why;
  std::optional<std::vector<std::uint8_t>> span = file->BytesBetween(start, end, &why);
  if (!span) return Failure(Kind::kCannotReadSource, path, why);
  // Forwards the moved record ends the span, backwards it begins it.
  if (from < to) {
    std::rotate(span->begin(), span->begin() + kScreenRecordSize, span->end());
  } else {
    std::rotate(span->begin(), span->end() - kScreenRecordSize, span->end());
  }
  if (!file->Replace(start, *span, *length, &why)) return Failure(Kind::kCannotWriteDestination, path, why);
  return std::nullopt;
}
