/*
 * Runs one record copy through TransferScreenRecord and turns its outcome into words.
 * CopyScreenEntry only hands back the message for a failure, while TransferEntry also reports to
 * the user: first the notes gathered during the copy, then, if it failed, a message built from the
 * failure's kind, file and reason. Notes go straight to stderr when the console is not interactive
 * and are otherwise kept until the dialogs are over.
 */
#include "transfer.h"

#include <cctype>
#include <cstdint>
#include <iostream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "program/message_line.h"
#include "program/terminal_safe.h"
#include "shown_name.h"
#include "user_message.h"
#include "util/utf8_path.h"

namespace {

std::string_view MessageOf(ScreenFileFailure::Kind kind) {
  using Kind = ScreenFileFailure::Kind;
  using namespace user_message;
  switch (kind) {
    case Kind::kCannotOpenSource: return kCannotOpenSource;
    case Kind::kNoSuchSourceEntry: return kNoSuchSourceEntry;
    case Kind::kCannotReadSource: return kCannotReadSource;
    case Kind::kCannotOpenDestination: return kCannotOpenDestination;
    case Kind::kCannotWriteDestination: return kCannotWriteDestination;
    case Kind::kFileInUse: return kFileInUse;
    case Kind::kUntrustedJournal: return kUntrustedJournal;
  }
  // Catches a kind that no case names; running off the end of a function that returns a value
  // would be undefined.
  return kCannotWriteDestination;
}

// The box names the journal and says what it is; the name is the one thing cut when long.
std::string BoxTextOf(const ScreenFileFailure& failure) {
  // Without an untrusted journal the box text stays empty, and ShowTransferFailure passes it on
  // like that.
  if (!failure.untrustedJournal) return {};
  std::string text(user_message::kUntrustedJournal);
  text += " (";
  // The cast matters where char is signed: a byte above 127 would reach toupper as a negative
  // number, for which it is undefined.
  for (const char c : failure.untrustedJournal->why)
    text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  text += "): ";
  text += ShownName(Utf8OfPath(PathOfUtf8(failure.untrustedJournal->journal).filename()));
  return text;
}

}  // namespace

std::optional<std::string_view> CopyScreenEntry(const std::string& sourceFile, std::int16_t sourceEntry,
                                                const std::string& destinationFile, std::int16_t destinationEntry) {
  ScreenFileFailure failure;
  if (TransferScreenRecord(sourceFile, sourceEntry, destinationFile, destinationEntry, &failure)) return std::nullopt;
  return MessageOf(failure.kind);
}

void ShowTransferFailure(const ScreenFileFailure& failure) {
  ShowUserMessage(MessageOf(failure.kind), failure.file, failure.reason, BoxTextOf(failure));
}

void TellTransferNotes(const TransferNotes& notes, const std::string& sourceFile, std::int16_t sourceEntry,
                       const std::string& destinationFile, std::ostream& err) {
  // Pointers rather than copies, so that the loop can tell the destination by its address even
  // when both names are the same text.
  const std::pair<const std::string*, std::int64_t> files[] = {{&sourceFile, notes.sourceLength},
                                                               {&destinationFile, notes.destinationLength}};
  for (const auto& [file, length] : files) {
    // When both names are the same text, the source's turn tells the note and the destination's is
    // skipped, so it appears once.
    if (ExtraBytesOf(length) == 0 || (file == &destinationFile && sourceFile == destinationFile)) continue;
    err << "screenxfer: " << TerminalSafe(*file) << ": " << WholeEntriesWords(length)
        << ", not a whole number of entries: perhaps no screen file\n";
  }
  if (notes.sourceEntryCut) {
    err << "screenxfer: " << TerminalSafe(sourceFile) << ": entry " << sourceEntry << " is cut short by the end of the "
        << "file; copied as far as it goes, the rest zero bytes\n";
  }
}

bool TransferEntry(const std::string& sourceFile, std::int16_t sourceEntry, const std::string& destinationFile,
                   std::int16_t destinationEntry) {
  ScreenFileFailure failure;
  TransferNotes notes;
  const bool copied =
      TransferScreenRecord(sourceFile, sourceEntry, destinationFile, destinationEntry, &failure, &notes);
  // A picture on the terminal has no room for notes: they wait until it is given back.
  if (ConsoleIsInteractive()) {
    std::ostringstream told;
    TellTransferNotes(notes, sourceFile, sourceEntry, destinationFile, told);
    if (!told.str().empty()) KeepForAfterDialogs(told.str());
  } else {
    TellTransferNotes(notes, sourceFile, sourceEntry, destinationFile, std::cerr);
  }
  // The notes are out or kept by now, so a failed copy tells them too, ahead of its message.
  if (copied) return true;
  ShowTransferFailure(failure);
  return false;
}
