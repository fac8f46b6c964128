#include <cstdint>
#include <string>
#include <vector>

#include "art_commands.h"
#include "art_picture.h"
#include "terminal_backend/terminal_picture.h"

void ShowEntry(const std::string& screenFile, std::int16_t entry, Notes notes) {
  const ArtPicture picture = PictureOfRecord(EntryOrThrow(screenFile, entry));
  std::vector<PictureCell> cells;
  cells.reserve(picture.Cells().size());
  for (const ArtCell& cell : picture.Cells()) {
    cells.push_back({cell.character, cell.foreground, cell.background, cell.blink});
  }
  notes.out << TerminalPicture(cells, kArtColumns);
  notes.out.flush();
  if (!notes.out) throw CommandError("cannot write to the standard output");
}
