#pragma once
// Records in and out of screen files, for every program that works on them: each opening rolls
// back first whatever a crashed write left, and each write is all or nothing (journaled_file.h).
// Paths are host paths.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "screenfile/file_handle.h"
#include "screenfile/screen_record.h"

using ScreenRecordBytes = std::array<std::uint8_t, kScreenRecordSize>;

struct ScreenFileFailure {
  enum class Kind {
    kCannotOpenSource,
    kNoSuchSourceEntry,
    kCannotReadSource,
    kCannotOpenDestination,
    kCannotWriteDestination,
  };
  Kind kind = Kind::kCannotOpenSource;
  std::string file;
  std::string reason;  // in the system's words, or what is missing
};

// Each operation is true when it was done, and otherwise says in *failure (when given) which step
// failed and why, as every function of the file layer does (file_handle.h).

// The file for reading, once any journal beside it is rolled back.
std::optional<FileHandle> OpenScreenFile(const std::string& path, FileFailure* failure);

// Entry n (from 1); a last record that the file cuts short is filled up with zero bytes.
bool ReadScreenRecord(const std::string& path, std::int16_t entry, ScreenRecordBytes& record,
                      ScreenFileFailure* failure = nullptr);

// Writes the record as entry n (from 1) over the one there, or appends it for 0 or an entry
// past the end, all or nothing; a missing file is created.
bool WriteScreenRecord(const std::string& path, std::int16_t entry, const ScreenRecordBytes& record,
                       ScreenFileFailure* failure = nullptr);

// Copies a record from one file into another (or the same one) as WriteScreenRecord writes.
// The destination is opened, or created, before the source entry is looked at: a missing
// source entry leaves a new, empty destination behind.
bool TransferScreenRecord(const std::string& source, std::int16_t sourceEntry, const std::string& destination,
                          std::int16_t destinationEntry, ScreenFileFailure* failure = nullptr);
