/*
 * Records the operations announced through the seam and makes planned ones fail. Before runs ahead
 * of each operation, so an entry shows what was attempted and any planned error, not whether the
 * system then succeeded. Steps renders that list in order as text.
 */
#include "files/file_operation_recorder.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/journal_place.h"

std::vector<std::string> FileOperationRecorder::Steps(const std::string& file) const {
  // Without a place, paths stay as recorded; otherwise only exact matches get the short names.
  const std::optional<JournalPlace> place = JournalPlaceOf(file, nullptr);
  const auto name = [&](const std::string& path) -> std::string {
    if (place && path == place->file) return "file";
    if (place && path == place->journal) return "journal";
    if (place && path == place->folder) return "folder";
    return path;
  };
  std::vector<std::string> steps;
  for (const RecordedOperation& operation : operations_) {
    std::string step = std::string(FileOperationKindName(operation.kind)) + " " + name(operation.path);
    if (operation.kind == FileOperationKind::kWrite) {
      step += " @" + std::to_string(operation.offset) + " +" + std::to_string(operation.bytes.size());
    }
    if (operation.kind == FileOperationKind::kTruncate) step += " @" + std::to_string(operation.offset);
    if (operation.kind == FileOperationKind::kRename) step += " to " + name(operation.target);
    if (operation.error != 0) step += " failed";
    steps.push_back(std::move(step));
  }
  return steps;
}

FileOperationOutcome FileOperationRecorder::Before(const FileOperation& operation) {
  // Counted per kind from 1, failed operations included, since they are recorded too.
  const auto ordinal = 1 + std::ranges::count(operations_, operation.kind, &RecordedOperation::kind);
  FileOperationOutcome outcome;
  for (const PlannedFailure& failure : failures_) {
    if (failure.kind == operation.kind &&
        (ordinal == failure.ordinal || (failure.lasting && ordinal > failure.ordinal))) {
      // A lasting failure with ordinal 2 and written 5 lets the first write pass, cuts the second
      // after 5 bytes and fails the third with none. Where several plans match, the last one wins.
      outcome = {.error = failure.error, .written = ordinal == failure.ordinal ? failure.written : 0};
    }
  }
  operations_.push_back({.kind = operation.kind,
                         .path = std::string(operation.path),
                         .offset = operation.offset,
                         .bytes = {operation.bytes.begin(), operation.bytes.end()},
                         .target = std::string(operation.target),
                         .error = outcome.error});
  return outcome;
}
