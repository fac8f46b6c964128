#pragma once
// One all-or-nothing change of an open file, under the lock of its folder: bytes written at an
// offset, and the file then cut shorter when the change asks for it. What they will cover is kept in a journal beside
// the file, made private and given the file's permissions at most, and put on the disk first; the journal goes once
// the bytes are on the disk, and the change is done once that removal is on the disk too. A failed change is rolled
// back at once; where the rollback fails too, the journal stays, and the next opening of the file finishes it.
// Every name is looked up in the folder opened once for the whole change (opened_folder.h).

#include <cstdint>
#include <optional>
#include <span>

#include "files/file_handle.h"
#include "files/journal_place.h"
#include "files/opened_folder.h"
#include "files/record_journal.h"

// Writes the journal (new, never over another) and puts it and the folder's new entry on the
// disk; a journal that did not get there is removed again, and failure->journal says so.
// served is the file the journal serves (none for a creation). The journal's handle, still open.
std::optional<FileHandle> WriteJournal(const JournalPlace& place, const OpenedFolder& folder,
                                       const RecordJournal& journal, const FileHandle* served, FileFailure* failure);

// The change itself. A file whose creation journal is still beside it (created) needs no other:
// its name is put on the disk before that journal goes. A newLength below the file's length cuts
// it there after the write, and the journal then keeps every old byte from start to the old end.
bool WriteJournaled(const JournalPlace& place, const OpenedFolder& folder, const FileHandle& file, std::int64_t start,
                    std::span<const std::uint8_t> bytes, bool created, FileFailure* failure,
                    std::optional<std::int64_t> newLength = std::nullopt);
