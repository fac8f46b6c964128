#include "art_commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "ans_writer.h"
#include "art_formats.h"
#include "console/cp437_text.h"
#include "png_export.h"
#include "program/terminal_safe.h"
#include "screen_file_access.h"

namespace {

namespace fs = std::filesystem;

std::ostream& Note(Notes notes) { return notes.err << "screenart: "; }

ArtFormat FormatOrThrow(const std::string& artFile, bool forReading) {
  const std::optional<ArtFormat> format = FormatOfName(artFile);
  if (!format || (forReading && *format == ArtFormat::kPng)) {
    throw CommandError(artFile + ": the name must end in " +
                       std::string(forReading ? ".ans, .bin or .xb" : ".ans, .bin, .xb or .png"));
  }
  return *format;
}

std::vector<std::uint8_t> ReadBytes(const std::string& file) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) throw CommandError(file + ": no such file");
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw CommandError(file + ": cannot read it");
  return bytes;
}

// What a newly created file gets: read and write for all, less the umask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The file appears whole or not at all: written beside its place, then renamed over it.
void ReplaceFile(const std::string& file, const std::function<void(const std::string&)>& write) {
  const fs::path target = fs::absolute(file);
  std::string hidden(1, '.');
  hidden += target.filename().string();
  hidden += ".XXXXXX";
  std::string scratch = (target.parent_path() / hidden).string();
  const int descriptor = ::mkstemp(scratch.data());
  if (descriptor < 0) throw CommandError(file + ": cannot write there");
  ::close(descriptor);
  try {
    write(scratch);
    ::chmod(scratch.c_str(), NewFileMode());
    fs::rename(scratch, target);
  } catch (const std::exception& e) {
    ::unlink(scratch.c_str());
    throw CommandError(file + ": cannot write it (" + e.what() + ")");
  }
}

void WriteBytes(const std::string& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  if (!out) throw std::runtime_error("a write failed");
}

// What the art files cannot carry is said, not silently dropped.
void NoteLosses(const ArtPicture& picture, ArtFormat format, Notes notes) {
  const int blinking = BlinkingCells(picture);
  if (format != ArtFormat::kPng && blinking > 0 && UsesBrightBackgrounds(picture)) {
    Note(notes) << blinking
                << " blinking cells are written steady: the picture uses bright backgrounds (iCE colours)\n";
  }
  if (format == ArtFormat::kAnsi) {
    const auto held =
        std::ranges::count_if(picture.Cells(), [](const ArtCell& c) { return AnsiCannotHold(c.character); });
    if (held > 0)
      Note(notes)
          << held
          << " cells hold characters 10, 13, 26 or 27, which ANSI text cannot carry; they are written as blanks\n";
  }
}

// The name for the entry: typed, else the file's title, else what the entry had.
std::optional<std::string> NewName(const std::optional<std::string>& typed, const ReadArt& art) {
  if (typed) return TypedName(*typed);
  if (!art.title.empty()) return art.title;
  return std::nullopt;
}

}  // namespace

ScreenRecordBytes EntryOrThrow(const std::string& screenFile, std::int16_t entry) {
  const std::int16_t count = ExistingEntryCount(screenFile);
  const std::optional<ScreenRecordBytes> record = ReadScreenEntry(screenFile, entry);
  if (!record) {
    throw CommandError(screenFile + ": no entry " + std::to_string(entry) + " (the file has " + std::to_string(count) +
                       (count == 1 ? " entry)" : " entries)"));
  }
  return *record;
}

std::string TypedName(const std::string& typed) {
  std::optional<std::string> name = Cp437OfUtf8(typed);
  if (!name) throw CommandError("the name \"" + typed + "\" has characters that a screen name cannot hold");
  return std::move(*name);
}

// Appended piece by piece: GCC 12 at -O3 takes "text" + std::string for an overlapping copy
// (-Wrestrict).
std::string Quoted(std::string_view cp437Name) {
  std::string quoted(1, '"');
  quoted += Utf8OfCp437(cp437Name);
  quoted += '"';
  return quoted;
}

void ListEntries(const std::string& screenFile, Notes notes) {
  const std::int16_t count = ExistingEntryCount(screenFile);
  for (std::int16_t entry = 1; entry <= count; ++entry) {
    const std::optional<ScreenRecordBytes> record = ReadScreenEntry(screenFile, entry);
    if (!record) break;
    notes.out << entry << '\t' << Utf8OfCp437(RecordName(*record)) << '\n';
  }
}

void ExportEntry(const std::string& screenFile, std::int16_t entry, const std::string& artFile, Notes notes) {
  const ArtFormat format = FormatOrThrow(artFile, false);
  const ScreenRecordBytes record = EntryOrThrow(screenFile, entry);
  const ArtPicture picture = PictureOfRecord(record);
  const std::string name = StoredName(record);
  if (format == ArtFormat::kPng) {
    ReplaceFile(artFile, [&picture](const std::string& scratch) { WriteArtPng(picture, scratch); });
  } else {
    const std::vector<std::uint8_t> bytes = ArtBytes(format, picture, name);
    ReplaceFile(artFile, [&bytes](const std::string& scratch) { WriteBytes(scratch, bytes); });
  }
  NoteLosses(picture, format, notes);
  notes.out << screenFile << " entry " << entry << " " << Quoted(name) << " -> " << artFile << " ("
            << FormatName(format)
            << (format != ArtFormat::kPng && UsesBrightBackgrounds(picture) ? ", iCE colours" : "") << ")\n";
}

void ImportEntry(const std::string& screenFile, std::int16_t entry, const std::string& artFile,
                 const std::optional<std::string>& name, Notes notes) {
  const ArtFormat format = FormatOrThrow(artFile, true);
  ReadArt art;
  try {
    art = ReadArtBytes(format, ReadBytes(artFile));
  } catch (const ArtFormatError& e) {
    throw CommandError(artFile + ": " + e.what());
  }
  const std::optional<std::string> newName = NewName(name, art);

  const std::int16_t count = CountScreenEntries(screenFile).value_or(0);
  const bool existing = entry >= 1 && entry <= count;
  ScreenRecordBytes record = existing ? EntryOrThrow(screenFile, entry) : ScreenRecordBytes{};
  PutPicture(art.picture, record);
  if (newName) SetStoredName(record, *newName);
  WriteScreenEntry(screenFile, existing ? entry : 0, record);

  if (newName && newName->size() > static_cast<std::size_t>(kNameRoom)) {
    Note(notes) << "the name is cut to " << kNameRoom << " characters: " << Quoted(StoredName(record)) << '\n';
  }
  if (art.cutCells > 0) {
    Note(notes) << TerminalSafe(artFile) << ": the art is " << art.width << "x" << art.height << "; " << art.cutCells
                << " characters outside the 80x20 picture were cut\n";
  }
  const int written = existing ? entry : count + 1;
  notes.out << artFile << " -> " << screenFile << " entry " << written << " " << Quoted(StoredName(record))
            << (existing ? "" : " (appended)") << '\n';
}
