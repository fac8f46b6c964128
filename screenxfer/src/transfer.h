#pragma once
// Copies one screen record from a source screen file into a destination screen file, over an
// entry or appended at the end, all or nothing (screenfile/screen_file.h). Names are host paths.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "screenfile/screen_file.h"

// Entries count from 1; a destination entry of 0, or one past the end of the file, appends.
// None on success, else the message that says what failed. A destination that this call
// created stays behind, empty, when the source entry is missing; a failed write leaves the
// destination as it was (a destination that it created is gone again).
std::optional<std::string_view> CopyScreenEntry(const std::string& sourceFile, std::int16_t sourceEntry,
                                                const std::string& destinationFile, std::int16_t destinationEntry);

// A failure of reading or writing a screen file, shown to the user in the transfer's words.
void ShowTransferFailure(const ScreenFileFailure& failure);

// What the copy met and copied all the same, told on err: a file whose length is not a whole
// number of entries, a source entry cut short by the end of its file.
void TellTransferNotes(const TransferNotes& notes, const std::string& sourceFile, std::int16_t sourceEntry,
                       const std::string& destinationFile, std::ostream& err);

// CopyScreenEntry, with a failure shown to the user and, without a terminal, the notes on
// stderr. True when the entry was copied.
bool TransferEntry(const std::string& sourceFile, std::int16_t sourceEntry, const std::string& destinationFile,
                   std::int16_t destinationEntry);
