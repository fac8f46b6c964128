#pragma once
// An observer of the file layer's seam (file_operations.h) for tests: it keeps every operation,
// in order, with the bytes of each write, and fails the ones it is told to. It is the seam's
// observer from its making to its end.

#include <cstdint>
#include <string>
#include <vector>

#include "files/file_operations.h"

struct RecordedOperation {
  FileOperationKind kind;
  std::string path;
  std::int64_t offset = 0;
  std::vector<std::uint8_t> bytes = {};
  std::string target = {};
  int error = 0;  // what it failed with, 0 when it was done

  bool operator==(const RecordedOperation&) const = default;
};

// The nth operation of a kind (from 1, counted since the making or the last Clear) fails with that error number; a
// lasting failure takes every later one of that kind too, and a write fails after its first `written` bytes.
struct PlannedFailure {
  FileOperationKind kind;
  int ordinal = 1;
  int error = 0;
  bool lasting = false;
  std::size_t written = 0;
};

class FileOperationRecorder final : public FileOperationObserver {
 public:
  FileOperationRecorder() { SetFileOperationObserver(this); }
  ~FileOperationRecorder() { SetFileOperationObserver(nullptr); }
  FileOperationRecorder(const FileOperationRecorder&) = delete;
  FileOperationRecorder& operator=(const FileOperationRecorder&) = delete;

  void Fail(const PlannedFailure& failure) { failures_.push_back(failure); }
  const std::vector<RecordedOperation>& Operations() const { return operations_; }
  // Each operation in words, for tests of order: "write file @11451 +11451", "flush journal",
  // "folder flush folder", "rename items.dat-new to file", with the screen file, its journal and its folder named so,
  // and a failed one ending in "failed".
  std::vector<std::string> Steps(const std::string& file) const;
  void Clear() { operations_.clear(); }

  FileOperationOutcome Before(const FileOperation& operation) override;

 private:
  std::vector<RecordedOperation> operations_;
  std::vector<PlannedFailure> failures_;
};
