/*
 * Gives each listed kind of file operation its words, and "?" to a value outside them, and puts
 * the given observer in place of the one set before.
 */
#include "files/file_operations.h"

const char* FileOperationKindName(FileOperationKind kind) {
  switch (kind) {
    case FileOperationKind::kCreate: return "create";
    case FileOperationKind::kWrite: return "write";
    case FileOperationKind::kFlush: return "flush";
    case FileOperationKind::kFolderFlush: return "folder flush";
    case FileOperationKind::kRemove: return "remove";
    case FileOperationKind::kRename: return "rename";
    case FileOperationKind::kTruncate: return "truncate";
  }
  return "?";
}

void SetFileOperationObserver(FileOperationObserver* observer) { file_operations_detail::observer = observer; }
