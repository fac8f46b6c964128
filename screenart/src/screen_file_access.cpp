/*
 * Puts exceptions over the screen file library, whose calls report a failure by value or through a
 * pointer: each such failure becomes a ScreenFileError that says what failed, the file and the
 * reason. A missing file is kept apart from a failure: the length, the count and the single read
 * answer it with nullopt, while functions that need the file throw. No file stays open between
 * calls, so a count can be out of date by the next one.
 */
#include "screen_file_access.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "screenfile/entry_order.h"

namespace {

constexpr const char* kCannotOpen = "cannot open the screen file";
constexpr const char* kCannotRead = "cannot read the screen file";
constexpr const char* kCannotWrite = "cannot write the screen file";

// What failed, the file, why: as every program says a failure.
[[noreturn]] void Throw(const char* what, const std::string& file, const std::string& reason) {
  throw ScreenFileError(std::string(what) + ": " + file + ": " + reason);
}

// Names the file that the failure carries, not the one the caller passed.
[[noreturn]] void Throw(const ScreenFileFailure& failure, const char* what) {
  Throw(what, failure.file, failure.reason);
}

constexpr auto kRecordBytes = static_cast<std::size_t>(kScreenRecordSize);

// Handle and length belong to one opening, so a reader sizes its buffer for the very file it
// reads, even if the path leads elsewhere meanwhile.
struct OpenedScreenFile {
  ReadableScreenFile handle;
  std::int64_t length;
};

// The opening rolls back what a crash left, whether or not the file exists now.
std::optional<OpenedScreenFile> OpenWithLength(const std::string& file) {
  FileFailure why;
  std::optional<ReadableScreenFile> handle = OpenScreenFile(file, &why);
  // Only a missing file is an ordinary answer. One that is there but cannot be opened throws, so
  // no caller takes it for an absent file.
  if (!handle && why.Missing()) return std::nullopt;
  if (!handle) Throw(kCannotOpen, file, why.Reason());
  const std::optional<std::int64_t> length = handle->Length(&why);
  if (!length) Throw(kCannotRead, file, why.Reason());
  return OpenedScreenFile{std::move(*handle), *length};
}

}  // namespace

std::optional<std::int64_t> ScreenFileLength(const std::string& file) {
  const std::optional<OpenedScreenFile> opened = OpenWithLength(file);
  if (!opened) return std::nullopt;
  return opened->length;
}

std::optional<std::int16_t> CountScreenEntries(const std::string& file) {
  const std::optional<std::int64_t> length = ScreenFileLength(file);
  if (!length) return std::nullopt;
  return EntryCountOf(*length);
}

std::vector<ScreenRecordBytes> ReadEveryScreenEntry(const std::string& file) {
  const std::optional<OpenedScreenFile> opened = OpenWithLength(file);
  if (!opened) throw ScreenFileError(file + ": no such file");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(EntryCountOf(opened->length)) * kRecordBytes);
  FileFailure why;
  // The buffer starts as zeros, and got is tested for failure but not for a short count; that is
  // why a file that ended early leaves zeros instead of an error.
  const std::optional<std::size_t> got = opened->handle.ReadAt(0, bytes, &why);
  if (!got) Throw(kCannotRead, file, why.Reason());
  // An entry that went while the file was read is zeros.
  std::vector<ScreenRecordBytes> records(bytes.size() / kRecordBytes, ScreenRecordBytes{});
  for (std::size_t index = 0; index < records.size(); ++index) {
    // Entry n, counted from 1, is at index n - 1 and starts (n - 1) * kRecordBytes into the
    // buffer.
    const auto start = bytes.begin() + static_cast<std::ptrdiff_t>(index * kRecordBytes);
    std::copy(start, start + static_cast<std::ptrdiff_t>(kRecordBytes), records[index].begin());
  }
  return records;
}

// For callers to whom a missing file is an error; CountScreenEntries lets it pass as nullopt.
std::int16_t ExistingEntryCount(const std::string& file) {
  const std::optional<std::int16_t> count = CountScreenEntries(file);
  if (!count) throw ScreenFileError(file + ": no such file");
  return *count;
}

std::optional<ScreenRecordBytes> ReadScreenEntry(const std::string& file, std::int16_t entry) {
  // A missing file counts as 0 entries here, so it gives nullopt for every number, just as a
  // number out of range does.
  if (entry < 1 || entry > CountScreenEntries(file).value_or(0)) return std::nullopt;
  ScreenRecordBytes record{};
  if (ScreenFileFailure failure; !ReadScreenRecord(file, entry, record, &failure)) Throw(failure, kCannotRead);
  return record;
}

// Takes all records in one call; a caller that looped over single ones could fail midway with some
// already appended.
void AppendScreenEntries(const std::string& file, std::span<const ScreenRecordBytes> records) {
  if (ScreenFileFailure failure; !AppendScreenRecords(file, records, &failure)) Throw(failure, kCannotWrite);
}

void WriteScreenEntry(const std::string& file, std::int16_t entry, const ScreenRecordBytes& record) {
  if (ScreenFileFailure failure; !WriteScreenRecord(file, entry, record, &failure)) Throw(failure, kCannotWrite);
}

void RemoveScreenEntry(const std::string& file, std::int16_t entry) {
  // Here a returned value means failure, the reverse of the bool calls above, where false does.
  if (const std::optional<ScreenFileFailure> failure = RemoveScreenRecord(file, entry)) Throw(*failure, kCannotWrite);
}

void MoveScreenEntry(const std::string& file, std::int16_t from, std::int16_t to) {
  if (const std::optional<ScreenFileFailure> failure = MoveScreenRecord(file, from, to)) Throw(*failure, kCannotWrite);
}

// Has its own wording for a failure, so that a user can tell a file that was not made from one
// that was not changed.
void CreateScreenEntries(const std::string& file, std::span<const ScreenRecordBytes> records) {
  if (ScreenFileFailure failure; !CreateScreenFile(file, records, &failure))
    Throw(failure, "cannot create the screen file");
}
