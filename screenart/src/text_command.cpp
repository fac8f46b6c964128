#include "text_command.h"
#include <cstdint>
#include <string>
#include <vector>

#include "screen_file_access.h"
#include "screen_text.h"

void WriteScreenFileText(const std::string& screenFile, Notes notes) {
  const std::vector<ScreenRecordBytes> records = ReadEveryScreenEntry(screenFile);
  NoteExtraBytes(screenFile, notes);
  std::int16_t entry = 0;
  for (const ScreenRecordBytes& record : records) notes.out << ScreenRecordText(++entry, record);
}
