/*
 * Holds the table of writes that the all-or-nothing tests run through, and the helpers that run
 * one row: PutBefore sets the file up, WriteOfCase does the write, and Contents gives the result
 * to compare with the row's before or after. A missing file is an empty optional throughout, which
 * keeps it apart from a file of no bytes.
 */
#include "write_cases.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "testsupport/file_bytes.h"

namespace {

const std::vector<WriteStep> kStepsOfAnExistingFile = {WriteStep::kJournalWritten, WriteStep::kJournalSynced,
                                                       WriteStep::kFolderSynced,   WriteStep::kRecordWritten,
                                                       WriteStep::kFileSynced,     WriteStep::kJournalRemoved};
// A file that does not exist yet passes two more steps, its creation and its naming in the
// journal, between the folder's sync and the record.
const std::vector<WriteStep> kStepsOfANewFile = {
    WriteStep::kJournalWritten, WriteStep::kJournalSynced, WriteStep::kFolderSynced, WriteStep::kFileCreated,
    WriteStep::kFileNamed,      WriteStep::kRecordWritten, WriteStep::kFileSynced,   WriteStep::kJournalRemoved};

}  // namespace

void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

const std::vector<WriteCase>& WriteCases() {
  static const std::vector<WriteCase> cases = {
      {"Overwrite", Concatenated(kThree), 2, Concatenated({kThree[0], kNew, kThree[2]}), kStepsOfAnExistingFile},
      {"Append", Concatenated(kThree), 0, Concatenated({kThree[0], kThree[1], kThree[2], kNew}),
       kStepsOfAnExistingFile},
      {"OverwriteAPartialLastRecord", Cut(Concatenated(kThree), kCutLength), 3,
       Concatenated({kThree[0], kThree[1], kNew}), kStepsOfAnExistingFile},
      {"NewFile", std::nullopt, 0, kNew, kStepsOfANewFile},
      {"AppendSeveral",
       Concatenated(kThree),
       0,
       Concatenated({kThree[0], kThree[1], kThree[2], kNew, kThree[0]}),
       kStepsOfAnExistingFile,
       {kNew, kThree[0]}},
      {"SeveralMakeANewFile", std::nullopt, 0, Concatenated({kNew, kThree[2]}), kStepsOfANewFile, {kNew, kThree[2]}},
  };
  return cases;
}

std::optional<std::vector<std::uint8_t>> Contents(const std::string& file) {
  if (!std::filesystem::exists(file)) return std::nullopt;
  return ReadBytes(file);
}

bool WriteOfCase(const WriteCase& c, const std::string& file, ScreenFileFailure* failure) {
  // Entry 0 appends, as in "Append", where three records become four. A row with a list of records
  // leaves its entry unread.
  if (c.appended.empty()) return WriteScreenRecord(file, c.entry, AsRecord(kNew), failure);
  std::vector<ScreenRecordBytes> records;
  records.reserve(c.appended.size());
  for (const RecordBytes& record : c.appended) records.push_back(AsRecord(record));
  return AppendScreenRecords(file, records, failure);
}

void PutBefore(const WriteCase& c, const std::string& file) {
  if (c.before) {
    WriteBytes(file, *c.before);
  } else {
    // Removing a file that is not there is no error, so a row can start from an empty folder.
    std::filesystem::remove(file);
  }
}
