#include "text_command.h"
#include <cstdint>
#include <string>

#include "screen_file_access.h"
#include "screen_text.h"

void WriteScreenFileText(const std::string& screenFile, Notes notes) {
  std::int16_t entry = 0;
  for (const ScreenRecordBytes& record : ReadEveryScreenEntry(screenFile))
    notes.out << ScreenRecordText(++entry, record);
}
