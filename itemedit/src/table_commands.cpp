#include "table_commands.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <ios>
#include <iostream>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <utility>

#include "item_export.h"
#include "item_file.h"
#include "item_file_image.h"
#include "item_import.h"
#include "screenfile/whole_file_replace.h"
#include "util/utf8_path.h"

namespace {

constexpr int kFailed = 1;
constexpr const char* kStandardStream = "-";

int Fail(std::ostream& err, const std::string& message) {
  err << "itemedit: " << message << '\n';
  return kFailed;
}

int FailOn(std::ostream& err, const std::string& file, const FileFailure& failure) {
  return Fail(err, file + ": " + failure.Reason());
}

int Write(const std::string& text, const std::string& file, std::ostream& out, std::ostream& err) {
  if (file == kStandardStream) {
    out << text << std::flush;
    return out ? 0 : Fail(err, "cannot write to the standard output");
  }
  // Whole or not at all, and never through a link planted at the name.
  WholeFileFailure failure;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  if (ReplaceWholeFile(file, std::span(bytes, text.size()), &failure)) return 0;
  return Fail(err, "cannot write " + file + ": " + failure.why.Reason());
}

int Export(const TableCommand& command, std::ostream& out, std::ostream& err) {
  FileFailure failure;
  const std::optional<ItemFileImage> image = ReadItemFileImage(kItemFileName, &failure);
  if (!image) return FailOn(err, kItemFileName, failure);
  return Write(command.json ? ItemsAsJson(image->records) : ItemsAsCsv(image->records), command.file, out, err);
}

int Text(const TableCommand& command, std::ostream& out, std::ostream& err) {
  FileFailure failure;
  const std::optional<ItemFileImage> image = ReadItemFileImage(command.file, &failure);
  if (!image) return FailOn(err, command.file, failure);
  return Write(ItemsAsText(image->records), kStandardStream, out, err);
}

std::optional<std::string> ReadText(const std::string& file) {
  if (file == kStandardStream) {
    std::ostringstream text;
    text << std::cin.rdbuf();
    return std::move(text).str();
  }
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
  if (!table) return Fail(err, "cannot read " + command.file);
  FileFailure failure;
  std::optional<ItemFileImage> image;
  std::optional<ItemFile> opened;
  if (FileHandle::OpenForReading(kItemFileName, &failure) || !failure.Missing()) {
    opened = TryOpenItemFile(kItemFileName, &failure);
    if (!opened) return Fail(err, failure.InUse() ? "ITEM FILE IS IN USE" : "unable to open item file");
    image = ReadItemFileImage(kItemFileName, &failure);
    if (!image) return FailOn(err, kItemFileName, failure);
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
  if (!ReplaceItemFile(kItemFileName, next, opened ? &*opened : nullptr, &failure))
    return FailOn(err, kItemFileName, failure);
  const int changed = CountChanged(*image, next);
  out << command.file << " -> " << kItemFileName << ": " << changed << (changed == 1 ? " item" : " items")
      << " changed\n";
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
