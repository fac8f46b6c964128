/*
 * Copies each ArtCell into the cell type that TerminalPicture takes, in the same order, and hands
 * over the row width with them.
 */
#include <ostream>
#include <vector>

#include "art_picture.h"
#include "picture_output.h"
#include "terminal_backend/terminal_picture.h"

void WritePicture(const ArtPicture& picture, std::ostream& out) {
  std::vector<PictureCell> cells;
  cells.reserve(picture.Cells().size());
  for (const ArtCell& cell : picture.Cells()) {
    cells.push_back({cell.character, cell.foreground, cell.background, cell.blink});
  }
  out << TerminalPicture(cells, kArtColumns);
}
