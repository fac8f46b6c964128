#include "source_entry_check.h"

#include "file_handle.h"
#include "screen_record.h"
#include "user_message.h"

std::optional<std::string_view> SourceEntryProblem(std::string_view sourceFile, std::int16_t sourceEntry) {
  const std::optional<FileHandle> source = FileHandle::OpenForReading(sourceFile);
  if (!source) return user_message::kCannotOpenSource;
  const std::optional<off_t> length = source->Length();
  if (!length) return user_message::kCannotReadSource;
  if (sourceEntry < 1 || EntryOffset(sourceEntry) >= *length) return user_message::kNoSuchSourceEntry;
  return std::nullopt;
}
