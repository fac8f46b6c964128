/*
 * Carries out one table command and returns its exit status. Export and text read the item file
 * and hand the finished table to Write, which sends it to a file or the standard output. Import
 * reads the whole table first, tries it on blank records if there is no item file yet, then opens
 * the item file, applies the table to a copy of its records and writes back what differs. Failures
 * are told on err and give 1; the import's summary goes to out only after the write succeeded.
 */
#include "table_commands.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <ios>
#include <iostream>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "files/whole_file_replace.h"
#include "item_export.h"
#include "item_file.h"
#include "item_file_image.h"
#include "item_import.h"
#include "program/bounded_input.h"
#include "program/message_line.h"
#include "program/terminal_safe.h"
#include "util/utf8_path.h"

namespace {

constexpr int kFailed = 1;

// Stands for the standard output in Write and the standard input in ReadTable, so a table file
// really called "-" has to be given with a path, as "./-".
constexpr const char* kStandardStream = "-";

constexpr const char* kCannotOpenItems = "cannot open the item file";
constexpr const char* kCannotReadItems = "cannot read the item file";
constexpr const char* kCannotWriteItems = "cannot write the item file";
constexpr const char* kCannotReadTable = "cannot read the table";
constexpr const char* kCannotWriteTable = "cannot write the table";

// Whatever of the input a message quotes reaches the terminal only as the terminal-safe echo.
int Fail(std::ostream& err, const std::string& message) {
  err << "itemedit: " << TerminalSafe(message) << '\n';
  return kFailed;
}

std::string LengthWords(std::int64_t length) {
  return std::to_string(length) + " bytes, not the " + std::to_string(kItemFileBytes) + " of 99 items";
}

int FailOn(std::ostream& err, std::string_view message, const std::string& file, std::string_view reason) {
  err << MessageLine("itemedit", message, file, reason);
  return kFailed;
}

// What a failed stream leaves in errno, which says no more than that when it is 0.
std::string StreamReason() { return errno != 0 ? std::strerror(errno) : "a read or write failed"; }

int Write(const std::string& text, const std::string& file, std::ostream& out, std::ostream& err) {
  if (file == kStandardStream) {
    // Flushed before the stream is tested, because a full disk or closed pipe may show only when
    // the buffered text is written out.
    out << text << std::flush;
    return out ? 0 : Fail(err, "cannot write to the standard output");
  }
  // Whole or not at all, and never through a link planted at the name.
  WholeFileFailure failure;
  // Views the characters as bytes without copying them; text outlives the call, so the span stays
  // valid.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  if (ReplaceWholeFile(file, std::span(bytes, text.size()), &failure)) return 0;
  return FailOn(err, kCannotWriteTable, file, failure.why.Reason());
}

int Export(const TableCommand& command, std::ostream& out, std::ostream& err) {
  FileFailure failure;
  // The item file is read before Write touches the output, so a failed read leaves an earlier
  // table file as it was.
  const std::optional<ItemFileImage> image = ReadItemFileImage(command.itemFile, &failure);
  if (!image) return FailOn(err, kCannotReadItems, command.itemFile, failure.Reason());
  const CsvTexts texts = command.plain ? CsvTexts::kPlain : CsvTexts::kGuarded;
  return Write(command.json ? ItemsAsJson(image->records) : ItemsAsCsv(image->records, texts), command.file, out, err);
}

int Text(const TableCommand& command, std::ostream& out, std::ostream& err) {
  FileFailure failure;
  const std::optional<ItemFileImage> image = ReadItemFileImage(command.file, &failure);
  if (!image) return FailOn(err, kCannotReadItems, command.file, failure.Reason());
  // Read all the same: -text only shows what a file holds.
  if (image->fileLength != kItemFileBytes) {
    // Only a notice: it goes to err, apart from the table on out, and the exit status is still
    // that of Write.
    err << "itemedit: " << TerminalSafe(command.file) << ": " << LengthWords(image->fileLength)
        << ": perhaps no item file\n";
  }
  return Write(ItemsAsText(image->records), kStandardStream, out, err);
}

// The table, or why it was not read, in the words of a message.
struct TableText {
  std::string text;
  std::optional<std::string> refusal;
};

TableText RefusedTable(std::string why) { return {{}, std::move(why)}; }

// errno says why a stream failed.
TableText ReadTable(const std::string& file) {
  // Takes the name to show as a parameter, since for "-" the message speaks of the standard input
  // instead.
  const auto cannotRead = [](const std::string& name) {
    return RefusedTable(std::string(kCannotReadTable) + ": " + name + ": " + StreamReason());
  };
  std::ifstream stream;
  // Cleared so that StreamReason does not report an error left by some earlier call as the reason
  // for this one.
  errno = 0;
  if (file != kStandardStream) {
    stream.open(PathOfUtf8(file), std::ios::binary);
    if (!stream) return cannotRead(file);
  }
  BoundedInput input = ReadBoundedInput(file == kStandardStream ? std::cin : stream);
  const std::string name = file == kStandardStream ? "the standard input" : file;
  if (input.failed) return cannotRead(name);
  if (input.tooLarge) {
    return RefusedTable(name + ": larger than " + kLargestInputWords +
                        ", which no item table is (nothing was written)");
  }
  return {std::move(input.bytes), std::nullopt};
}

// Compares whole records, so an item with three changed fields counts once, and a row that repeats
// the values already there does not count.
int CountChanged(const ItemFileImage& before, const ItemFileImage& after) {
  int changed = 0;
  for (std::size_t i = 0; i < before.records.size(); ++i) changed += before.records[i] != after.records[i] ? 1 : 0;
  return changed;
}

// Writes into the records it is given, so Import passes blank records or a copy that it can drop
// on a refusal. A table that is empty or all blanks has no first character and goes to ImportCsv.
std::optional<ImportRefusal> ImportTable(const std::string& table, std::span<ItemRecord> records) {
  // JSON begins with its array; no CSV header can.
  const std::size_t first = table.find_first_not_of(" \t\r\n");
  const bool json = first != std::string::npos && table[first] == '[';
  return json ? ImportJson(table, records) : ImportCsv(table, records);
}

// Import calls this only ahead of WriteChangedItems, which is what lets the message end as it
// does.
int Refuse(std::ostream& err, const std::string& file, const ImportRefusal& refusal) {
  return Fail(err, file + ':' + std::to_string(refusal.place.line) + ':' + std::to_string(refusal.place.column) + ": " +
                       refusal.reason + " (nothing was written)");
}

// Under the item file's lock, so that no form edits it meanwhile; a missing file is made whole.
// The file is written in place, only where records change.
int Import(const TableCommand& command, std::ostream& out, std::ostream& err) {
  // Read to its end before the item file is opened, so a slow pipe on the standard input does not
  // keep that file locked.
  const TableText read = ReadTable(command.file);
  if (read.refusal) return Fail(err, *read.refusal);
  const std::string& table = read.text;
  const char* const itemFile = command.itemFile.c_str();
  FileFailure failure;
  // Only a probe for a missing file. Any other failure to open is passed over here and left to
  // TryOpenItemFile below, which reports its own.
  const bool missing = !FileHandle::OpenForReading(itemFile, &failure) && failure.Missing();
  // A table refused changes nothing: no file is made for it.
  if (missing) {
    ItemFileImage blank;
    // A trial whose records are thrown away. The table is applied again below to the records then
    // read, since another program may have made the file in the meantime.
    if (const std::optional<ImportRefusal> refusal = ImportTable(table, blank.records)) {
      return Refuse(err, command.file, *refusal);
    }
  }
  // Stays in scope to the end of the function, so the read and the write below go through the same
  // open file and nothing comes between them under the lock.
  const std::optional<ItemFile> opened = TryOpenItemFile(itemFile, &failure, LockWaiting::kBounded);
  if (!opened) {
    return failure.InUse() ? Fail(err, "ITEM FILE IS IN USE")
                           : FailOn(err, kCannotOpenItems, itemFile, failure.Reason());
  }
  const std::optional<ItemFileImage> image = ReadItemFileImage(opened->Handle(), &failure);
  if (!image) return FailOn(err, kCannotReadItems, itemFile, failure.Reason());
  // "-force" lifts this one check; a file that cannot be read is still refused above.
  if (image->fileLength != kItemFileBytes && !command.force) {
    return Fail(err, std::string(itemFile) + ": " + LengthWords(image->fileLength) +
                         ": perhaps no item file; -force imports into it all the same (nothing was written)");
  }
  // The image stays as read while next takes the table; WriteChangedItems and CountChanged both
  // need the two to tell which records differ.
  ItemFileImage next = *image;
  if (const std::optional<ImportRefusal> refusal = ImportTable(table, next.records)) {
    return Refuse(err, command.file, *refusal);
  }
  if (!WriteChangedItems(*opened, *image, next, &failure)) {
    return FailOn(err, kCannotWriteItems, itemFile, failure.Reason());
  }
  const int changed = CountChanged(*image, next);
  // With one record changed this reads "a.csv -> items.dat: 1 item changed"; a table that changes
  // nothing says "0 items" and still returns 0.
  out << command.file << " -> " << itemFile << ": " << changed << (changed == 1 ? " item" : " items") << " changed\n";
  return 0;
}

}  // namespace

int RunTableCommand(const TableCommand& command, std::ostream& out, std::ostream& err) {
  switch (command.kind) {
    case TableCommand::Kind::kExport: return Export(command, out, err);
    case TableCommand::Kind::kImport: return Import(command, out, err);
    case TableCommand::Kind::kText: return Text(command, out, err);
  }
  // Reached only when kind holds none of the three named values.
  return kFailed;
}
