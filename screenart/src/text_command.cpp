/*
 * Reads all entries before it writes the first, so an unreadable file gives no partial text, and
 * numbers them from 1.
 */
#include "text_command.h"
#include <cstdint>
#include <string>
#include <vector>

#include "screen_file_access.h"
#include "screen_text.h"

void WriteScreenFileText(const std::string& screenFile, CommandStreams streams) {
  const std::vector<ScreenRecordBytes> records = ReadEveryScreenEntry(screenFile);
  NoteExtraBytes(screenFile, streams);
  std::int16_t entry = 0;
  for (const ScreenRecordBytes& record : records) streams.out << ScreenRecordText(++entry, record);
}
