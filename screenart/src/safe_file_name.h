#pragma once
// File names for exported entries: NN-name.EXT, the number padded with zeros to the widest of
// the export, the name as a file name can hold it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "art_formats.h"

// name in UTF-8. Control characters and what Windows refuses in a name (/ \ : * ? " < > |) become
// '_', leading dots and blanks go, trailing blanks too; an empty name leaves NN.EXT.
std::string EntryFileName(std::int16_t entry, std::size_t digits, std::string_view name, ArtFormat format);
