/*
 * Reads all records before it prints any, then writes a line for each: its number counted from 1,
 * a tab, and its name turned into UTF-8.
 */
#include "art_commands.h"

#include <sys/stat.h>
#include <unistd.h>
#include <ostream>
#include <string>
#include <vector>

#include "ans_writer.h"
#include "art_formats.h"
#include "console/cp437_text.h"
#include "screen_file_access.h"

void ListEntries(const std::string& screenFile, CommandStreams streams) {
  const std::vector<ScreenRecordBytes> records = ReadEveryScreenEntry(screenFile);
  NoteExtraBytes(screenFile, streams);
  int entry = 0;
  for (const ScreenRecordBytes& record : records) {
    streams.out << ++entry << '\t' << Utf8OfCp437(RecordName(record)) << '\n';
  }
}
