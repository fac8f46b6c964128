/*
 * Answers each file operation with success or a planned failure, and records it either way, so
 * that the sequence can be looked at afterwards.
 */
#include "screenfile/file_operation_recorder.h"

#include <algorithm>

std::vector<std::string> FileOperationRecorder::KindNames() const {
  std::vector<std::string> names;
  for (const RecordedOperation& operation : operations_) names.emplace_back(FileOperationKindName(operation.kind));
  return names;
}

FileOperationOutcome FileOperationRecorder::Before(const FileOperation& operation) {
  // Counted per kind before this operation is recorded: with two writes recorded, the next is
  // write 3.
  const auto ordinal = 1 + std::ranges::count(operations_, operation.kind, &RecordedOperation::kind);
  FileOperationOutcome outcome;
  for (const PlannedFailure& failure : failures_) {
    // A lasting failure with ordinal 2 hits the second operation of its kind and those after it.
    // Where several plans match, the last one in the list wins.
    if (failure.kind == operation.kind &&
        (ordinal == failure.ordinal || (failure.lasting && ordinal > failure.ordinal))) {
      outcome = {.error = failure.error, .written = failure.written};
    }
  }
  operations_.push_back({.kind = operation.kind,
                         .path = std::string(operation.path),
                         .offset = operation.offset,
                         .bytes = {operation.bytes.begin(), operation.bytes.end()},
                         .error = outcome.error});
  return outcome;
}
