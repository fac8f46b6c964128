#pragma once
// Undoing a write that a crash (or a failure) cut short, from the journal beside the file.

#include "screenfile/file_handle.h"
#include "screenfile/folder_lock.h"
#include "screenfile/journal_place.h"

// Under the folder's lock: with an intact journal, puts the old bytes and the old length back
// (or removes a file that the write was creating), flushes, and removes the journal; an
// incomplete journal is removed alone. True when nothing was left to undo afterwards.
bool RollBackJournal(const JournalPlace& place, const FolderLock& lock, FileFailure* failure);

// True when a journal lies beside the file (a write there was cut short, or is running).
bool JournalExists(const JournalPlace& place);
