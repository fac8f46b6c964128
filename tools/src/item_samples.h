#pragma once
// A sample "items.dat" for a first run of itemedit: 99 records, the first few filled in (a
// weapon, an armour, a quest item, a sellable potion) so that the form's colour rules show.

#include <filesystem>

void WriteItemSamples(const std::filesystem::path& folder);
