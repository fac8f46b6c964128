#pragma once
// Why a file operation failed. Each operation of the file layer that can fail says so in its
// result (none, or false) and, when the caller gives a FileFailure, why: the convention of the
// whole file layer.

#include <optional>
#include <string>

// A journal beside a file that is not applied, because it cannot be trusted to be one that a
// write of this file left (journal_recovery.h): where it lies, and what it is instead ("a
// symbolic link", "another user's").
struct JournalRefusal {
  std::string journal;
  std::string why;
};

// Why a file operation failed: the system's error number, 0 when the name is no regular file.
struct FileFailure {
  int error = 0;
  // It was the journal beside the file, or the folder's lock file, that found no room
  // (journaled_file.h, folder_lock.h).
  bool journal = false;
  std::optional<JournalRefusal> untrustedJournal;
  // The folder, when it was the cause: it took no new file (a journal) beside this one (read-only, full).
  std::string folder;
  // A name refused as it stands (a symbolic link to nothing), in words, in place of the error.
  std::string refusal;
  // In the system's words ("No such file or directory"), or "Not a regular file", or ours.
  std::string Reason() const;
  // The file does not exist (and may be created).
  bool Missing() const;
  // Another handle holds the file's lock, or another program kept the lock of the file's folder
  // beyond the wait (lock_wait.h).
  bool InUse() const;
  // Nothing was read or written for a reason outside the file: another program's lock, or an
  // untrusted journal.
  bool Blocked() const { return InUse() || untrustedJournal.has_value(); }
};

// Records the error in *failure, when given; false, so that `return Fail(failure, errno);` ends
// a failed operation.
inline bool Fail(FileFailure* failure, int error) {
  if (failure) failure->error = error;
  return false;
}
