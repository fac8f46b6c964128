/*
 * Prints what an art file holds as lines of a field name, a tab and a value. The same bytes are
 * used twice: ReadArtOf gives the size and the notes, SplitSauce the record whose fields follow.
 * Notes go to err, which keeps them out of the table on out.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "art_commands.h"
#include "art_formats.h"
#include "art_input.h"
#include "console/cp437_text.h"
#include "program/terminal_safe.h"

namespace {

void Field(CommandStreams streams, std::string_view name, const std::string& cp437Value) {
  streams.out << name << '\t' << Utf8OfCp437(cp437Value) << '\n';
}

}  // namespace

void TellArtInfo(const std::string& artFile, const ArtOptions& options, CommandStreams streams) {
  const ArtFormat format = SourceFormat(artFile, options);
  const std::vector<std::uint8_t> bytes = ReadInput(artFile, streams);
  const ReadArt art = ReadArtOf(format, artFile, bytes, options);
  for (const std::string& note : art.notes) Note(streams) << TerminalSafe(artFile) << ": " << note << '\n';
  const SaucedFile split = SplitSauce(bytes);
  streams.out << "format\t" << FormatName(format) << '\n';
  // The art's own width, where its lines wrap, and apart how far its drawing reaches in it.
  streams.out << "size\t" << art.width << " columns, " << art.height << " rows\n";
  streams.out << "drawn\tup to column " << art.drawnWidth << '\n';
  // Without a record the table ends here; the size and drawn width above come from reading the art
  // and do not need one.
  if (!split.sauce) {
    streams.out << "sauce\tnone\n";
    return;
  }
  const Sauce& record = *split.sauce;
  Field(streams, "title", record.title);
  Field(streams, "author", record.author);
  Field(streams, "group", record.group);
  // Eight bytes of the file, whatever they hold.
  streams.out << "date\t" << TerminalSafe(record.date) << '\n';
  // The braces turn each byte into a number; streamed as std::uint8_t it would come out as a
  // character.
  streams.out << "datatype\t" << DataTypeName(record.dataType) << " (" << int{record.dataType} << "), file type "
              << int{record.fileType} << '\n';
  // These are the record's own figures, which may differ from the size above.
  streams.out << "sauce size\t" << record.info1 << "x" << record.info2 << '\n';
  streams.out << "flags\t" << ((record.flags & sauce::kIceColours) != 0 ? "iCE colours" : "blink");
  // Bits 1 and 2 hold the letter spacing, bits 3 and 4 the aspect: flags of 0x0D give iCE colours,
  // 9-pixel letters and DOS aspect. Values 0 and 3 of either print nothing.
  const int spacing = (record.flags >> 1) & 0x03;
  const int aspect = (record.flags >> 3) & 0x03;
  streams.out << (spacing == 1   ? ", 8-pixel letters"
                  : spacing == 2 ? ", 9-pixel letters"
                                 : "")
              << (aspect == 1   ? ", DOS aspect"
                  : aspect == 2 ? ", square pixels"
                                : "")
              << '\n';
  Field(streams, "font", record.fontName);
  for (const std::string& comment : split.comments) Field(streams, "comment", comment);
}
