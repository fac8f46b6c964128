#pragma once
// Copies one screen record from a source screen file into a destination screen file, over an
// entry or appended at the end.

#include <cstdint>
#include <optional>
#include <string_view>

// Entries count from 1; a destination entry of 0, or one past the end of the file, appends.
// None on success, else the message that says what failed. A destination that this call
// created stays behind, even empty; a failed write leaves the destination as it was.
std::optional<std::string_view> CopyScreenEntry(std::string_view sourceFile, std::int16_t sourceEntry,
                                                std::string_view destinationFile, std::int16_t destinationEntry);

// CopyScreenEntry, with a failure shown to the user. True when the entry was copied.
bool TransferEntry(std::string_view sourceFile, std::int16_t sourceEntry, std::string_view destinationFile,
                   std::int16_t destinationEntry);
