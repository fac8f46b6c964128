#pragma once
// An entry's picture written out as text for `show`, the way the system's terminal shows colours:
// on POSIX as the terminal's escape sequences, on Windows through the console's own attributes.

#include <ostream>

#include "art_picture.h"

void WritePicture(const ArtPicture& picture, std::ostream& out);
