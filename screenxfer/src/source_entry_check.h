#pragma once
// Whether a source file can give an entry, asked before the user is taken through the
// destination's dialogs, so that a transfer that cannot happen is reported before they start.

#include <cstdint>
#include <optional>
#include <string>

#include "screenfile/screen_file.h"

// None when the file can be read and holds the entry (a last record cut short counts, as in
// the transfer); else what the transfer would report.
std::optional<ScreenFileFailure> SourceEntryProblem(const std::string& sourceFile, std::int16_t sourceEntry);
