/*
 * Stores art files in a screen file, replacing one existing entry or appending new ones.
 * ImportEntries reads and converts every file first, builds the records in memory and then makes
 * one write, so a file that cannot be read leaves the screen file without any of the others. Notes
 * on losses and the reports follow the write, file by file. The vectors arts, names and records
 * run parallel to artFiles and are matched by index, so their order must stay the same.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "art_commands.h"
#include "art_formats.h"
#include "art_input.h"
#include "program/terminal_safe.h"
#include "screen_file_access.h"

namespace {

// A window that holds none of the art would make a blank entry of it.
void RequireArtInWindow(const std::string& artFile, const ReadArt& art, const ArtWindow& window) {
  // The window counts from 0, the message from 1: for art of 20 rows a top of 20 is refused and
  // named as -top 21. A top of 0 passes even when the art has no rows, and the same holds for the
  // columns.
  if (window.top > 0 && window.top >= art.height) {
    throw CommandError(artFile + ": the art has " + std::to_string(art.height) + " rows; -top " +
                       std::to_string(window.top + 1) + " is below them");
  }
  if (window.left > 0 && window.left >= art.width) {
    throw CommandError(artFile + ": the art has " + std::to_string(art.width) + " columns; -left " +
                       std::to_string(window.left + 1) + " is right of them");
  }
}

ReadArt ReadArtFile(const std::string& artFile, const ArtOptions& options, CommandStreams streams) {
  const ArtFormat format = SourceFormat(artFile, options);
  const std::vector<std::uint8_t> bytes = ReadInput(artFile, streams);
  // An empty file given by name passes this check and goes on to ReadArtOf.
  if (artFile == kStandardStream && bytes.empty()) throw CommandError("the standard input is empty: nothing to import");
  ReadArt art = ReadArtOf(format, artFile, bytes, options);
  RequireArtInWindow(artFile, art, options.reading.window);
  return art;
}

// The name for the entry: typed, else the file's title, else what the entry had.
std::optional<std::string> NewName(const std::optional<std::string>& typed, const ReadArt& art) {
  // A typed name is converted and throws when code page 437 lacks a character; a title is taken as
  // it was read. With nullopt the name in the record is left alone.
  if (typed) return TypedName(*typed);
  if (!art.title.empty()) return art.title;
  return std::nullopt;
}

// The record that the art makes of the entry's old one (zeros for a new entry).
ScreenRecordBytes Imported(const ReadArt& art, const std::optional<std::string>& name, ScreenRecordBytes record) {
  // The record comes by value, so the changes stay in this copy until the caller writes it, and an
  // old entry's other bytes carry over.
  PutPicture(art.picture, record);
  if (name) SetStoredName(record, *name);
  return record;
}

void NoteWhatWasLost(const std::string& artFile, const ReadArt& art, const std::optional<std::string>& name,
                     const ScreenRecordBytes& record, CommandStreams streams) {
  // A name that is too long is no error here, unlike in a rename; the note quotes the record, and
  // so shows what was really kept.
  if (name && name->size() > static_cast<std::size_t>(kNameRoom)) {
    Note(streams) << "the name is cut to " << kNameRoom << " characters: " << Quoted(StoredName(record)) << '\n';
  }
  for (const std::string& note : art.notes) Note(streams) << TerminalSafe(artFile) << ": " << note << '\n';
  if (art.cutCells > 0) {
    Note(streams) << TerminalSafe(artFile) << ": the art is " << art.width << "x" << art.height << "; " << art.cutCells
                  << " characters outside the 80x20 picture were cut\n";
  }
  const int blinking = BlinkingCells(art.picture);
  if (blinking > 0) {
    Note(streams) << TerminalSafe(artFile) << ": " << blinking << " cells are stored as blinking"
                  << (UsesBrightBackgrounds(art.picture)
                          ? "; with its bright backgrounds they are shown and exported steady (iCE colours)\n"
                          : "\n");
  }
}

void Report(const std::string& artFile, const std::string& screenFile, int entry, const ScreenRecordBytes& record,
            bool appended, CommandStreams streams) {
  streams.out << artFile << " -> " << screenFile << " entry " << entry << " " << Quoted(StoredName(record))
              << (appended ? " (appended)" : "") << '\n';
}

}  // namespace

void ImportEntries(const std::string& screenFile, std::int16_t entry, const std::vector<std::string>& artFiles,
                   const ArtOptions& options, CommandStreams streams) {
  // A second "-" would find the stream already at its end.
  if (std::ranges::count(artFiles, std::string(kStandardStream)) > 1) {
    throw CommandError("standard input can be read once");
  }
  std::vector<ReadArt> arts;
  arts.reserve(artFiles.size());
  for (const std::string& artFile : artFiles) arts.push_back(ReadArtFile(artFile, options, streams));
  const std::optional<std::string> typedName = options.name;
  if (arts.size() > 1 && typedName) throw CommandError("-name names one entry; several files keep their titles");

  // A file that does not exist yet counts as 0 entries, so the import appends and reports from
  // entry 1.
  const std::int16_t count = CountScreenEntries(screenFile).value_or(0);
  // Any number outside the file's entries means append: with 5 entries, 3 replaces the third,
  // while 0, 6 and 40 all append a sixth.
  const bool existing = entry >= 1 && entry <= count;
  if (arts.size() > 1 && existing) {
    throw CommandError("several files are appended: ENTRY must be 0 or past the last entry");
  }
  // Entry numbers are std::int16_t, so 32767 is the last: a file of 32760 entries takes 7 more and
  // refuses 8.
  if (arts.size() > static_cast<std::size_t>(32767 - count))
    throw CommandError(screenFile + ": so many entries do not fit");
  std::vector<ScreenRecordBytes> records;
  std::vector<std::optional<std::string>> names;
  records.reserve(arts.size());
  names.reserve(arts.size());
  for (const ReadArt& art : arts) {
    names.push_back(NewName(typedName, art));
    records.push_back(Imported(art, names.back(), existing ? EntryOrThrow(screenFile, entry) : ScreenRecordBytes{}));
  }
  if (existing) {
    // Taking only the front drops nothing: several files for an existing entry were refused above.
    WriteScreenEntry(screenFile, entry, records.front());
  } else {
    AppendScreenEntries(screenFile, records);
  }
  // Told only after the write has succeeded, so no report claims an entry that was not stored.
  for (std::size_t i = 0; i < arts.size(); ++i) {
    NoteWhatWasLost(artFiles[i], arts[i], names[i], records[i], streams);
    // Counted from the entries before the write: with 5 there, i = 0 and i = 1 are reported as
    // entries 6 and 7.
    const int written = existing ? entry : count + 1 + static_cast<int>(i);
    Report(artFiles[i], screenFile, written, records[i], !existing, streams);
  }
}
