#include "write_cases.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "testsupport/file_bytes.h"

namespace {

const std::vector<WriteStep> kStepsOfAnExistingFile = {WriteStep::kJournalWritten, WriteStep::kJournalSynced,
                                                       WriteStep::kFolderSynced,   WriteStep::kRecordWritten,
                                                       WriteStep::kFileSynced,     WriteStep::kJournalRemoved};
const std::vector<WriteStep> kStepsOfANewFile = {
    WriteStep::kJournalWritten, WriteStep::kJournalSynced, WriteStep::kFolderSynced, WriteStep::kFileCreated,
    WriteStep::kFileNamed,      WriteStep::kRecordWritten, WriteStep::kFileSynced,   WriteStep::kJournalRemoved};

std::vector<std::uint8_t> MisalignedAfter() {
  std::vector<std::uint8_t> bytes = Cut(Concatenated(kThree), kCutLength);
  bytes.resize(std::size_t{3} * kScreenRecordSize, 0);
  bytes.insert(bytes.end(), kNew.begin(), kNew.end());
  return bytes;
}

}  // namespace

void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

const std::vector<WriteCase>& WriteCases() {
  static const std::vector<WriteCase> cases = {
      {"Overwrite", Concatenated(kThree), 2, Concatenated({kThree[0], kNew, kThree[2]}), kStepsOfAnExistingFile},
      {"Append", Concatenated(kThree), 0, Concatenated({kThree[0], kThree[1], kThree[2], kNew}),
       kStepsOfAnExistingFile},
      {"OverwriteAPartialLastRecord", Cut(Concatenated(kThree), kCutLength), 3,
       Concatenated({kThree[0], kThree[1], kNew}), kStepsOfAnExistingFile},
      {"AppendAfterAPartialLastRecord", Cut(Concatenated(kThree), kCutLength), 9, MisalignedAfter(),
       kStepsOfAnExistingFile},
      {"NewFile", std::nullopt, 0, kNew, kStepsOfANewFile},
  };
  return cases;
}

int RunStoppedAfter(std::optional<WriteStep> step, const std::function<bool()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    SetWriteStepObserver([step](WriteStep passed) {
      if (passed == step) ::_exit(kStopped);
    });
    ::_exit(work() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::optional<std::vector<std::uint8_t>> Contents(const std::string& file) {
  if (!std::filesystem::exists(file)) return std::nullopt;
  return ReadBytes(file);
}

void PutBefore(const WriteCase& c, const std::string& file) {
  if (c.before) {
    WriteBytes(file, *c.before);
  } else {
    std::filesystem::remove(file);
  }
}
