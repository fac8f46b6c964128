#include "transfer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "file_handle.h"
#include "screen_record.h"
#include "user_message.h"

namespace {

using ScreenRecord = std::array<std::uint8_t, kScreenRecordSize>;

// Entry n from 1 is written at its offset while that is not beyond the end; anything else
// (0, or past the end) appends.
off_t WritePosition(std::int16_t destinationEntry, off_t destinationLength) {
  if (destinationEntry < 1) return destinationLength;
  return std::min<off_t>(EntryOffset(destinationEntry), destinationLength);
}

// Writes the record; when that fails, puts back the bytes it covered and the old length, so
// that no partial record is left behind.
bool WriteRecordOrRestore(const FileHandle& destination, off_t oldLength, off_t position, const ScreenRecord& record) {
  const off_t coveredEnd = std::min<off_t>(position + kScreenRecordSize, oldLength);
  std::vector<std::uint8_t> covered(static_cast<std::size_t>(std::max<off_t>(coveredEnd - position, 0)));
  const std::optional<std::size_t> coveredRead = destination.ReadAt(position, covered);
  if (!coveredRead || *coveredRead != covered.size()) return false;
  if (destination.WriteAt(position, record)) return true;
  destination.WriteAt(position, covered);
  destination.TruncateTo(oldLength);
  return false;
}

}  // namespace

std::optional<std::string_view> CopyScreenEntry(std::string_view sourceFile, std::int16_t sourceEntry,
                                                std::string_view destinationFile, std::int16_t destinationEntry) {
  using namespace user_message;
  std::optional<FileHandle> source = FileHandle::OpenForReading(sourceFile);
  if (!source) return kCannotOpenSource;
  std::optional<FileHandle> destination = FileHandle::OpenForReadingAndWriting(destinationFile);
  if (!destination) destination = FileHandle::CreateNew(destinationFile);
  if (!destination) return kCannotOpenDestination;

  const std::optional<off_t> sourceLength = source->Length();
  if (!sourceLength) return kCannotReadSource;
  const off_t sourceOffset = EntryOffset(sourceEntry);
  if (sourceEntry < 1 || sourceOffset >= *sourceLength) return kNoSuchSourceEntry;

  // A last record cut short by the end of the file keeps zero bytes for the rest.
  ScreenRecord record{};
  if (!source->ReadAt(sourceOffset, record)) return kCannotReadSource;
  // Closed before anything is written, so that source and destination may be one file.
  source.reset();

  const std::optional<off_t> destinationLength = destination->Length();
  if (!destinationLength) return kCannotWriteDestination;
  const off_t position = WritePosition(destinationEntry, *destinationLength);
  if (!WriteRecordOrRestore(*destination, *destinationLength, position, record)) {
    return kCannotWriteDestination;
  }
  return std::nullopt;
}

bool TransferEntry(std::string_view sourceFile, std::int16_t sourceEntry, std::string_view destinationFile,
                   std::int16_t destinationEntry) {
  const std::optional<std::string_view> failure =
      CopyScreenEntry(sourceFile, sourceEntry, destinationFile, destinationEntry);
  if (failure) ShowUserMessage(*failure);
  return !failure;
}
