#pragma once
// Undoing a write that a crash (or a failure) cut short, from the journal beside the file.

#include <cstdint>

#include "files/file_handle.h"
#include "files/journal_place.h"
#include "files/opened_folder.h"

// The most that a journaled write cuts a file by: a removed screen entry (journaled_file.cpp
// holds the record layout to it). A journal that claims a longer cut is no journal of ours.
inline constexpr std::int64_t kLongestJournaledCut = 11451;

// Under the folder's lock (folder_lock.h), in the place's folder opened once: with an intact
// journal, puts the old bytes and the old length back (or removes a file that the write was
// creating), flushes, and removes the journal; an incomplete journal is removed alone. The file
// is opened once, a link at its name never followed, and every read, write and truncation goes to
// what was checked. True when nothing was left to undo afterwards. A creation whose journal does
// not name its file yet removes nothing; created, when known, is the file that it created.
bool RollBackJournal(const JournalPlace& place, const OpenedFolder& folder, FileFailure* failure,
                     FileIdentity created = {});

// True when a journal lies beside the file (a write there was cut short, or is running).
bool JournalExists(const JournalPlace& place, const OpenedFolder& folder);
