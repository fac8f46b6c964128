/*
 * Writes entries of a screen file as art files: one entry to a named file or standard output, or a
 * range into a folder. ExportEntries chooses the way; both ways settle the format and refuse
 * unfitting options before they read a record, then make the bytes with EntryBytes and write them.
 * Losses are noted on err while the bytes are made, so a note comes before its file is written.
 * When a folder export fails midway, the files already written stay.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ios>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "ans_writer.h"
#include "art_commands.h"
#include "art_formats.h"
#include "console/cp437_text.h"
#include "png_export.h"
#include "safe_file_name.h"
#include "screen_file_access.h"
#include "util/utf8_path.h"
#include "whole_file.h"

namespace {

namespace fs = std::filesystem;

bool IsPng(ArtFormat format) { return format == ArtFormat::kPng; }

// The format of the target: its name's ending, or -format for standard output and folders.
ArtFormat TargetFormat(const std::string& target, bool named, const ArtOptions& options) {
  // A folder or standard output has no ending to tell the format, so -format is required there.
  if (!named) {
    if (!options.format) throw CommandError("-format must name the format (png, ans, bin or xb) for " + target);
    return *options.format;
  }
  const std::optional<ArtFormat> format = FormatOfName(target);
  if (!format) throw CommandError(target + ": the name must end in .ans, .bin, .xb or .png");
  // -format may repeat what the ending says but not contradict it: x.png passes with png and is
  // refused with ans.
  if (options.format && *options.format != *format) {
    throw CommandError(target + ": the name says " + std::string(FormatName(*format)) + ", -format another");
  }
  return *format;
}

// Options for one kind of file are refused with the other, rather than silently ignored.
void RequireFittingOptions(ArtFormat format, const ArtOptions& options) {
  // Default options stand for "nothing asked". A look option typed with its default value equals
  // one left out, so it passes for the other formats too.
  const ArtOptions plain;
  if (!IsPng(format) && options.look != plain.look) {
    throw CommandError("-spacing, -aspect and -scale are for PNG pictures");
  }
  if (IsPng(format) &&
      (!options.credits.author.empty() || !options.credits.group.empty() || !options.credits.comments.empty())) {
    throw CommandError("-author, -group and -comment go into a SAUCE record, which a PNG picture has not");
  }
}

// What the art files cannot carry is said, not silently dropped.
void NoteLosses(const ArtPicture& picture, ArtFormat format, CommandStreams streams) {
  const int blinking = BlinkingCells(picture);
  // The iCE colours flag gives bit 7 of an attribute to bright backgrounds for the whole picture,
  // which leaves no bit for blinking. Blinking without bright backgrounds gets no note.
  if (!IsPng(format) && blinking > 0 && UsesBrightBackgrounds(picture)) {
    Note(streams) << blinking
                  << " blinking cells are written steady: the picture uses bright backgrounds (iCE colours)\n";
  }
  if (format == ArtFormat::kAnsi) {
    // A terminal obeys these bytes instead of drawing them: 10 is a line feed, 27 starts an escape
    // sequence.
    const auto held =
        std::ranges::count_if(picture.Cells(), [](const ArtCell& c) { return AnsiCannotHold(c.character); });
    if (held > 0)
      Note(streams)
          << held
          << " cells hold characters 8, 9, 10, 13, 26 or 27, which ANSI text cannot carry; they are written as "
             "blanks\n";
  }
}

std::vector<std::uint8_t> EntryBytes(const ScreenRecordBytes& record, ArtFormat format, const ArtOptions& options,
                                     CommandStreams streams) {
  const ArtPicture picture = PictureOfRecord(record);
  NoteLosses(picture, format, streams);
  if (IsPng(format)) return ArtPng(picture, options.look);
  return ArtBytes(format, picture, StoredName(record), options.credits);
}

void Report(const std::string& screenFile, std::int16_t entry, const ScreenRecordBytes& record, const std::string& file,
            ArtFormat format, CommandStreams streams) {
  // The iCE colours mark tells how the file's attributes must be read; a PNG holds finished
  // colours and needs no such hint.
  streams.out << screenFile << " entry " << entry << " " << Quoted(StoredName(record)) << " -> " << file << " ("
              << FormatName(format)
              << (!IsPng(format) && UsesBrightBackgrounds(PictureOfRecord(record)) ? ", iCE colours" : "") << ")\n";
}

void ExportToFolder(const std::string& screenFile, const EntrySelection& entries, const std::string& folder,
                    const ArtOptions& options, CommandStreams streams) {
  const ArtFormat format = TargetFormat(folder, false, options);
  RequireFittingOptions(format, options);
  const std::int16_t count = ExistingEntryCount(screenFile);
  // The end of the range is checked before the folder is made, so a range past the file leaves no
  // new folder behind: with 5 entries and a last of 9, EntryOrThrow refuses 9.
  const std::int16_t last = entries.all ? count : entries.last;
  if (last > count) EntryOrThrow(screenFile, last);
  std::error_code error;
  // The error code is not looked at: whether the folder can be used is decided by opening it
  // below.
  fs::create_directories(PathOfUtf8(folder), error);
  // Opened once: every entry's file goes into this folder, whatever becomes of its path meanwhile.
  const std::optional<OpenedFolder> opened = OpenedFolder::OpenResolved(folder, nullptr);
  if (!opened) throw CommandError(folder + ": cannot make the folder");
  // Padding to the width of the last number makes the names sort in entry order: with a last of
  // 12, entry 3 is written 03.
  const std::size_t digits = std::to_string(last).size();
  for (std::int16_t entry = entries.first; entry <= last; ++entry) {
    const ScreenRecordBytes record = EntryOrThrow(screenFile, entry);
    // The number in front keeps entries of the same name apart, so they do not overwrite each
    // other's files.
    const std::string name = EntryFileName(entry, digits, Utf8OfCp437(StoredName(record)), format);
    WriteWholeFileIn(*opened, name, EntryBytes(record, format, options, streams));
    Report(screenFile, entry, record, Utf8OfPath(PathOfUtf8(folder) / PathOfUtf8(name)), format, streams);
  }
}

}  // namespace

void ExportEntries(const std::string& screenFile, const EntrySelection& entries, const std::string& target,
                   const ArtOptions& options, CommandStreams streams) {
  const bool toStandardOutput = target == kStandardStream;
  // A single entry goes into a folder only when the target already is one; otherwise the target
  // names a file. A range takes the target as a folder, which may be new.
  if (!entries.Single() || (!toStandardOutput && fs::is_directory(PathOfUtf8(target)))) {
    if (toStandardOutput) throw CommandError("several entries go to a folder, not to standard output");
    ExportToFolder(screenFile, entries, target, options, streams);
    return;
  }
  const ArtFormat format = TargetFormat(target, !toStandardOutput, options);
  RequireFittingOptions(format, options);
  const ScreenRecordBytes record = EntryOrThrow(screenFile, entries.first);
  // Complete before the target is touched, so a failed conversion leaves an existing file of that
  // name as it was.
  const std::vector<std::uint8_t> bytes = EntryBytes(record, format, options, streams);
  if (toStandardOutput) {
    // The picture is the output; the report would spoil it.
    streams.out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the check, because a full disk or a closed pipe may show only when the buffer
    // is written out.
    streams.out.flush();
    if (!streams.out) throw CommandError("cannot write to the standard output");
    return;
  }
  WriteWholeFile(target, bytes);
  Report(screenFile, entries.first, record, target, format, streams);
}
