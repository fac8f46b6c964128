#include <cstdint>
#include <string>

#include "art_commands.h"
#include "art_picture.h"
#include "picture_output.h"

void ShowEntry(const std::string& screenFile, std::int16_t entry, Notes notes) {
  WritePicture(DrawnPicture(PictureOfRecord(EntryOrThrow(screenFile, entry))), notes.out);
  notes.out.flush();
  if (!notes.out) throw CommandError("cannot write to the standard output");
}
