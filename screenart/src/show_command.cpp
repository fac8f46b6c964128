/*
 * Reads one entry, draws it to the output stream and flushes at once, so that a failed write ends
 * as a CommandError.
 */
#include <cstdint>
#include <string>

#include "art_commands.h"
#include "art_picture.h"
#include "picture_output.h"

void ShowEntry(const std::string& screenFile, std::int16_t entry, CommandStreams streams) {
  WritePicture(DrawnPicture(PictureOfRecord(EntryOrThrow(screenFile, entry))), streams.out);
  streams.out.flush();
  if (!streams.out) throw CommandError("cannot write to the standard output");
}
