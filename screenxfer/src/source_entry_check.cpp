#include "source_entry_check.h"
#include <cstdint>
#include <optional>
#include <string>

std::optional<ScreenFileFailure> SourceEntryProblem(const std::string& sourceFile, std::int16_t sourceEntry) {
  // Read as the transfer reads it, so that both say the same of the same file.
  ScreenRecordBytes record;
  ScreenFileFailure failure;
  if (ReadScreenRecord(sourceFile, sourceEntry, record, &failure)) return std::nullopt;
  return failure;
}
