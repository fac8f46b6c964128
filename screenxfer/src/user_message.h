#pragma once
// Errors that the user can act on: a message box when someone sees the screen, otherwise a
// line on the standard error that also names the file and the reason.

#include <string_view>

// The messages, in the words the user sees.
namespace user_message {
inline constexpr std::string_view kCannotOpenSource = "UNABLE TO OPEN SOURCE FILE";
inline constexpr std::string_view kCannotOpenDestination = "UNABLE TO OPEN DESTINATION FILE";
inline constexpr std::string_view kNoSuchSourceEntry = "SOURCE ENTRY DOES NOT EXIST";
inline constexpr std::string_view kCannotReadSource = "UNABLE TO READ SOURCE FILE";
inline constexpr std::string_view kCannotWriteDestination = "UNABLE TO WRITE DESTINATION FILE";
inline constexpr std::string_view kCannotAppendToDestination = "UNABLE TO APPEND TO DESTINATION";
inline constexpr std::string_view kFileInUse = "FILE IS IN USE";
inline constexpr std::string_view kUntrustedJournal = "UNTRUSTED JOURNAL";
}  // namespace user_message

// In a terminal the message alone, or boxText when given, in a box, and the line of the standard
// error kept for after the dialogs; without one at once on the standard error
// "screenxfer: MESSAGE: file: reason", the file's control characters escaped.
void ShowUserMessage(std::string_view message, std::string_view file, std::string_view reason,
                     std::string_view boxText = {});
