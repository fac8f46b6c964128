#pragma once
// The steps of an all-or-nothing write, in order, and a seam through which tests and the fuzzer
// stop a write after any of them, as a crash would.

#include <functional>

enum class WriteStep {
  kJournalWritten,
  kJournalSynced,
  kFolderSynced,
  kFileCreated,  // only when the write creates the file
  kFileNamed,    // the same: its journal now names the created file
  kRecordWritten,
  kFileSynced,
  kJournalRemoved,
  kRolledBack,  // recovery: the old bytes and length are back, the journal not yet removed
};

inline constexpr WriteStep kWriteSteps[] = {
    WriteStep::kJournalWritten, WriteStep::kJournalSynced,  WriteStep::kFolderSynced,
    WriteStep::kFileCreated,    WriteStep::kFileNamed,      WriteStep::kRecordWritten,
    WriteStep::kFileSynced,     WriteStep::kJournalRemoved, WriteStep::kRolledBack,
};

const char* WriteStepName(WriteStep step);

// Called after each step; it may end the process or throw to stop the write there. Empty in
// the programs.
void SetWriteStepObserver(std::function<void(WriteStep)> observer);
void PassWriteStep(WriteStep step);
