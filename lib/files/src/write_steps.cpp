/*
 * Names the steps of a write and hands each step, as it is passed, to the one observer the whole
 * process shares.
 */
#include "files/write_steps.h"

#include <functional>
#include <utility>

namespace {

std::function<void(WriteStep)>& Observer() {
  // Built on first use, so that a call from another file's static initialisation finds it ready.
  static std::function<void(WriteStep)> observer;
  return observer;
}

}  // namespace

const char* WriteStepName(WriteStep step) {
  switch (step) {
    case WriteStep::kJournalWritten: return "JournalWritten";
    case WriteStep::kJournalSynced: return "JournalSynced";
    case WriteStep::kFolderSynced: return "FolderSynced";
    case WriteStep::kFileCreated: return "FileCreated";
    case WriteStep::kFileNamed: return "FileNamed";
    case WriteStep::kRecordWritten: return "RecordWritten";
    case WriteStep::kFileSynced: return "FileSynced";
    case WriteStep::kJournalRemoved: return "JournalRemoved";
    case WriteStep::kRolledBack: return "RolledBack";
  }
  return "?";
}

void SetWriteStepObserver(std::function<void(WriteStep)> observer) { Observer() = std::move(observer); }

void PassWriteStep(WriteStep step) {
  // Calling an empty std::function throws, so without an observer the step passes silently.
  if (Observer()) Observer()(step);
}
