#include "text_command.h"
#include <cstdint>
#include <optional>
#include <string>

#include "screen_file_access.h"
#include "screen_text.h"

void WriteScreenFileText(const std::string& screenFile, Notes notes) {
  const std::int16_t count = ExistingEntryCount(screenFile);
  NoteExtraBytes(screenFile, notes);
  for (std::int16_t entry = 1; entry <= count; ++entry) {
    const std::optional<ScreenRecordBytes> record = ReadScreenEntry(screenFile, entry);
    if (!record) break;
    notes.out << ScreenRecordText(entry, *record);
  }
}
