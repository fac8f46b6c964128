#include "table_commands.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <ios>
#include <iostream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "item_export.h"
#include "item_file.h"
#include "item_file_image.h"
#include "item_import.h"
#include "program/message_line.h"
#include "util/utf8_path.h"

namespace {

constexpr int kFailed = 1;
constexpr const char* kStandardStream = "-";

constexpr const char* kCannotReadItems = "cannot read the item file";
constexpr const char* kCannotWriteItems = "cannot write the item file";
constexpr const char* kCannotReadTable = "cannot read the table";
constexpr const char* kCannotWriteTable = "cannot write the table";

int Fail(std::ostream& err, const std::string& message) {
  err << "itemedit: " << message << '\n';
  return kFailed;
}

int FailOn(std::ostream& err, std::string_view message, const std::string& file, std::string_view reason) {
  err << MessageLine("itemedit", message, file, reason);
  return kFailed;
}

// What a failed stream leaves in errno, which says no more than that when it is 0.
std::string StreamReason() { return errno != 0 ? std::strerror(errno) : "a read or write failed"; }

int Write(const std::string& text, const std::string& file, std::ostream& out, std::ostream& err) {
  if (file == kStandardStream) {
    out << text << std::flush;
    return out ? 0 : Fail(err, "cannot write to the standard output");
  }
  errno = 0;
  std::ofstream stream(PathOfUtf8(file), std::ios::binary | std::ios::trunc);
  stream << text;
  stream.close();
  return stream ? 0 : FailOn(err, kCannotWriteTable, file, StreamReason());
}

int Export(const TableCommand& command, std::ostream& out, std::ostream& err) {
  FileFailure failure;
  const std::optional<ItemFileImage> image = ReadItemFileImage(command.itemFile, &failure);
  if (!image) return FailOn(err, kCannotReadItems, command.itemFile, failure.Reason());
  return Write(command.json ? ItemsAsJson(image->records) : ItemsAsCsv(image->records), command.file, out, err);
}

int Text(const TableCommand& command, std::ostream& out, std::ostream& err) {
  FileFailure failure;
  const std::optional<ItemFileImage> image = ReadItemFileImage(command.file, &failure);
  if (!image) return FailOn(err, kCannotReadItems, command.file, failure.Reason());
  return Write(ItemsAsText(image->records), kStandardStream, out, err);
}

// errno says why, when there is none.
std::optional<std::string> ReadText(const std::string& file) {
  if (file == kStandardStream) {
    std::ostringstream text;
    text << std::cin.rdbuf();
    return std::move(text).str();
  }
  errno = 0;
  std::ifstream stream(PathOfUtf8(file), std::ios::binary);
  if (!stream) return std::nullopt;
  std::ostringstream text;
  text << stream.rdbuf();
  if (stream.bad()) return std::nullopt;
  return std::move(text).str();
}

int CountChanged(const ItemFileImage& before, const ItemFileImage& after) {
  int changed = 0;
  for (std::size_t i = 0; i < before.records.size(); ++i) changed += before.records[i] != after.records[i] ? 1 : 0;
  return changed;
}

// Under the item file's lock, so that no form edits it meanwhile; a missing file is made whole.
int Import(const TableCommand& command, std::ostream& out, std::ostream& err) {
  const std::optional<std::string> table = ReadText(command.file);
  if (!table) return FailOn(err, kCannotReadTable, command.file, StreamReason());
  const char* const itemFile = command.itemFile.c_str();
  FileFailure failure;
  std::optional<ItemFileImage> image;
  std::optional<ItemFile> opened;
  if (FileHandle::OpenForReading(itemFile, &failure) || !failure.Missing()) {
    opened = TryOpenItemFile(itemFile, &failure);
    if (!opened) return Fail(err, failure.InUse() ? "ITEM FILE IS IN USE" : "unable to open item file");
    image = ReadItemFileImage(itemFile, &failure);
    if (!image) return FailOn(err, kCannotReadItems, itemFile, failure.Reason());
  } else {
    image.emplace();
  }
  ItemFileImage next = *image;
  // JSON begins with its array; no CSV header can.
  const bool json =
      table->find_first_not_of(" \t\r\n") != std::string::npos && (*table)[table->find_first_not_of(" \t\r\n")] == '[';
  if (const std::optional<ImportRefusal> refusal =
          json ? ImportJson(*table, next.records) : ImportCsv(*table, next.records)) {
    return Fail(err, command.file + ':' + std::to_string(refusal->place.line) + ':' +
                         std::to_string(refusal->place.column) + ": " + refusal->reason + " (nothing was written)");
  }
  if (!ReplaceItemFile(itemFile, next, opened ? &*opened : nullptr, &failure))
    return FailOn(err, kCannotWriteItems, itemFile, failure.Reason());
  const int changed = CountChanged(*image, next);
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
  return kFailed;
}
