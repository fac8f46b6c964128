#pragma once
// Records in and out of screen files, for every program that works on them: each opening rolls
// back first whatever a crashed write left, and each write is all or nothing (journaled_file.h).
// Paths are host paths.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "files/file_failure.h"
#include "screenfile/readable_screen_file.h"
#include "screenfile/screen_record.h"

using ScreenRecordBytes = std::array<std::uint8_t, kScreenRecordSize>;

struct ScreenFileFailure {
  enum class Kind {
    kCannotOpenSource,
    kNoSuchSourceEntry,
    kCannotReadSource,
    kCannotOpenDestination,
    kCannotWriteDestination,
    kFileInUse,         // another program kept the folder's lock (lock_wait.h)
    kUntrustedJournal,  // the journal beside the file is not applied (journal_recovery.h)
  };
  Kind kind = Kind::kCannotOpenSource;
  std::string file;
  std::string reason;  // in the system's words, or what is missing
  std::optional<JournalRefusal> untrustedJournal;
};

// The failure of an operation of that kind on the file; another program's lock or an untrusted
// journal, whatever the operation, is said as such.
ScreenFileFailure ScreenFileFailureOf(ScreenFileFailure::Kind kind, const std::string& file, const FileFailure& why);

// Each operation is true when it was done, and otherwise says in *failure (when given) which step
// failed and why, as every function of the file layer does (file_handle.h).

// The file for reading, once any journal beside it is rolled back.
std::optional<ReadableScreenFile> OpenScreenFile(const std::string& path, FileFailure* failure);

// Entry n (from 1); a last record that the file cuts short is filled up with zero bytes.
bool ReadScreenRecord(const std::string& path, std::int16_t entry, ScreenRecordBytes& record,
                      ScreenFileFailure* failure = nullptr);

// Writes the record as entry n (from 1) over the one there, or appends it for 0 or an entry
// past the end, all or nothing; a missing file is created.
bool WriteScreenRecord(const std::string& path, std::int16_t entry, const ScreenRecordBytes& record,
                       ScreenFileFailure* failure = nullptr);

// Appends the records one after another, all or nothing; a missing file is created.
bool AppendScreenRecords(const std::string& path, std::span<const ScreenRecordBytes> records,
                         ScreenFileFailure* failure = nullptr);

// A new file of the records, all or nothing; anything at the name already is refused and left as
// it is (a failure to open the destination).
bool CreateScreenFile(const std::string& path, std::span<const ScreenRecordBytes> records,
                      ScreenFileFailure* failure = nullptr);

// What a copy met that the user is told of, though it copies all the same: lengths as the copy
// found them.
struct TransferNotes {
  std::int64_t sourceLength = 0;
  std::int64_t destinationLength = 0;
  bool sourceEntryCut = false;  // the source entry ran past the end of its file
};

// Copies a record from one file into another (or the same one) as WriteScreenRecord writes.
// The source entry is read before the destination's folder is locked, so that a copy within one
// folder does not wait for itself; the destination is opened, or created, before a missing
// source entry is reported, which thus leaves a new, empty destination behind.
bool TransferScreenRecord(const std::string& source, std::int16_t sourceEntry, const std::string& destination,
                          std::int16_t destinationEntry, ScreenFileFailure* failure = nullptr,
                          TransferNotes* notes = nullptr);
