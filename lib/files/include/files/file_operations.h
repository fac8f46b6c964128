#pragma once
// The seam under every change that the file layer makes on the disk: each creation, write,
// flush, folder flush, removal, renaming and truncation is shown to an observer before it is done, and
// the observer may make it fail instead. Tests record through it the order of a write's steps,
// the crash states a file system may leave, and the failures of any single step. Without an
// observer (the programs) it costs one test of a pointer.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

enum class FileOperationKind { kCreate, kWrite, kFlush, kFolderFlush, kRemove, kRename, kTruncate };

const char* FileOperationKindName(FileOperationKind kind);

struct FileOperation {
  FileOperationKind kind;
  std::string_view path;                     // the file; the folder for a folder flush
  std::int64_t offset = 0;                   // a write's first byte; a truncation's new length
  std::span<const std::uint8_t> bytes = {};  // what a write puts there
  std::string_view target = {};              // a renaming's new name
};

// What becomes of an operation: done when error is 0; else it fails with that error number,
// after the first `written` bytes of a write have reached the file (a short write).
struct FileOperationOutcome {
  int error = 0;
  std::size_t written = 0;
};

class FileOperationObserver {
 public:
  virtual FileOperationOutcome Before(const FileOperation& operation) = 0;

 protected:
  ~FileOperationObserver() = default;
};

// One observer at a time; none (nullptr) puts the seam out of the way.
void SetFileOperationObserver(FileOperationObserver* observer);

namespace file_operations_detail {
inline FileOperationObserver* observer = nullptr;
}  // namespace file_operations_detail

// Asked by the file layer before each operation.
inline FileOperationOutcome BeforeFileOperation(const FileOperation& operation) {
  if (file_operations_detail::observer == nullptr) [[likely]]
    return {};
  return file_operations_detail::observer->Before(operation);
}

// The same for an operation that is done whole or not at all: false, with errno set, when it is
// to fail.
inline bool FileOperationAllowed(const FileOperation& operation) {
  const FileOperationOutcome outcome = BeforeFileOperation(operation);
  if (outcome.error == 0) return true;
  errno = outcome.error;
  return false;
}
