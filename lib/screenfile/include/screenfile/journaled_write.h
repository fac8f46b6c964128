#pragma once
// One all-or-nothing change of an open file, under the lock of its folder: bytes written at an
// offset, and the file then cut shorter when the change asks for it. What they will cover is kept in a journal beside
// the file and put on the disk first; the journal goes once the bytes are on the disk. A failed change is rolled back
// at once; where the rollback fails too, the journal stays, and the next opening of the file finishes it.

#include <cstdint>
#include <optional>
#include <span>

#include "screenfile/file_handle.h"
#include "screenfile/folder_lock.h"
#include "screenfile/journal_place.h"
#include "screenfile/record_journal.h"

// Writes the journal (new, never over another) and puts it and the folder's new entry on the
// disk; a journal that did not get there is removed again, and failure->journal says so.
bool WriteJournal(const JournalPlace& place, const FolderLock& lock, const RecordJournal& journal,
                  FileFailure* failure);

// The change itself. A file whose creation journal is still beside it (created) needs no other:
// its name is put on the disk before that journal goes. A newLength below the file's length cuts
// it there after the write, and the journal then keeps every old byte from start to the old end.
bool WriteJournaled(const JournalPlace& place, const FolderLock& lock, const FileHandle& file, std::int64_t start,
                    std::span<const std::uint8_t> bytes, bool created, FileFailure* failure,
                    std::optional<std::int64_t> newLength = std::nullopt);
