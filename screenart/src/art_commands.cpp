#include "art_commands.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "ans_writer.h"
#include "art_formats.h"
#include "console/cp437_text.h"
#include "screen_file_access.h"

void ListEntries(const std::string& screenFile, Notes notes) {
  const std::int16_t count = ExistingEntryCount(screenFile);
  NoteExtraBytes(screenFile, notes);
  for (std::int16_t entry = 1; entry <= count; ++entry) {
    const std::optional<ScreenRecordBytes> record = ReadScreenEntry(screenFile, entry);
    if (!record) break;
    notes.out << entry << '\t' << Utf8OfCp437(RecordName(*record)) << '\n';
  }
}
