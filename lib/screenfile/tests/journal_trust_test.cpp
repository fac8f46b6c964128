// What lies beside a screen file and is not a journal that a write of it left: a folder, a file
// of several names, one that does not fit. None is applied or removed, every operation on the
// file is refused naming it, and the file stays as it is. A creation is undone only for the file
// it created. What only POSIX can put there is in journal_trust_posix_test.cpp.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "files/record_journal.h"
#include "journal_trust.h"
#include "screenfile/entry_order.h"
#include "screenfile/screen_file.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"
#include "write_cases.h"

namespace {

namespace fs = std::filesystem;
using Kind = ScreenFileFailure::Kind;

const UntrustedCase kUntrustedCases[] = {
    {"AFolder", [](const Paths& p) { return fs::create_directory(p.journal); }, "not a regular file"},
    {"AHardLinkOfAnotherFile",
     [](const Paths& p) {
       WriteBytes(p.elsewhere, PlantedJournal());
       fs::create_hard_link(p.elsewhere, p.journal);
       return true;
     },
     "a file of several names (hard links)"},
    {"AFileTooLongForAJournal",
     [](const Paths& p) {
       WriteBytes(p.journal, std::vector<std::uint8_t>(kLongestOfThree + 1, 'x'));
       return true;
     },
     "too long to be a journal"},
    {"AJournalLongerThanAnyOfThisFile",  // well formed, but it keeps more than a removal would
     [](const Paths& p) {
       WriteBytes(p.journal, JournalBytes(5 * kRecord, 0, Kept({kPlanted, kPlanted, kPlanted, kPlanted, kPlanted})));
       return true;
     },
     "too long to be a journal"},
    {"AnOldLengthPastTheFilesEnd",  // its truncation would grow the file to 1 TiB
     [](const Paths& p) {
       WriteBytes(p.journal, JournalBytes(std::uint64_t{1} << 40, 0, kPlanted));
       return true;
     },
     "not one of this file: its length or offset does not fit"},
    {"AnOffsetPastTheOldLength",
     [](const Paths& p) {
       WriteBytes(p.journal, JournalBytes(kRecord, 2 * kRecord, {}));
       return true;
     },
     "not one of this file: its length or offset does not fit"},
    {"KeptBytesPastTheOldLength",
     [](const Paths& p) {
       WriteBytes(p.journal, JournalBytes(kRecord + 100, kRecord, kPlanted));
       return true;
     },
     "not one of this file: its length or offset does not fit"},
    {"AMovesKeptRecordsPastTheOldLength",
     [](const Paths& p) {
       WriteBytes(p.journal, JournalBytes(3 * kRecord, kRecord, Kept({kPlanted, kPlanted, kPlanted})));
       return true;
     },
     "not one of this file: its length or offset does not fit"},
    {"ACutOfMoreThanOneEntry",  // kept to the old end, of a file two records longer
     [](const Paths& p) {
       WriteBytes(p.journal, JournalBytes(5 * kRecord, kRecord, Kept({kPlanted, kPlanted, kPlanted, kPlanted})));
       return true;
     },
     "not one of this file: its length or offset does not fit"},
    {"ACutWhoseKeptBytesStopShortOfTheOldEnd",  // its rollback would grow the file by bytes it has not
     [](const Paths& p) {
       WriteBytes(p.journal, JournalBytes(4 * kRecord, kRecord, Kept({kPlanted, kPlanted})));
       return true;
     },
     "not one of this file: its length or offset does not fit"},
};

TEST_P(UntrustedJournal, IsNeitherAppliedNorRemovedAndEveryOperationSaysWhy) {
  const std::string journalBefore = WhatIsAt(paths.journal);
  const std::vector<std::uint8_t> fileBefore = ReadBytes(paths.file);
  const std::vector<std::uint8_t> otherBefore = ReadBytes(other);
  ScreenRecordBytes record{};
  const std::pair<const char*, std::function<bool(ScreenFileFailure*)>> operations[] = {
      {"read", [&](ScreenFileFailure* f) { return ReadScreenRecord(paths.file, 2, record, f); }},
      {"write", [&](ScreenFileFailure* f) { return WriteScreenRecord(paths.file, 2, AsRecord(kNew), f); }},
      {"copy from it", [&](ScreenFileFailure* f) { return TransferScreenRecord(paths.file, 1, other, 1, f); }},
      {"copy into it", [&](ScreenFileFailure* f) { return TransferScreenRecord(other, 1, paths.file, 2, f); }},
      {"remove an entry", [&](ScreenFileFailure* f) { return Done(RemoveScreenRecord(paths.file, 2), f); }},
      {"move an entry", [&](ScreenFileFailure* f) { return Done(MoveScreenRecord(paths.file, 1, 3), f); }},
      {"open for a list",
       [&](ScreenFileFailure* f) {
         FileFailure why;
         if (OpenScreenFile(paths.file, &why)) return true;
         *f = ScreenFileFailureOf(Kind::kCannotOpenSource, paths.file, why);
         return false;
       }},
  };
  for (const auto& [what, operation] : operations) {
    SCOPED_TRACE(what);
    ExpectRefused(FailureOf(operation));
    EXPECT_EQ(ReadBytes(paths.file), fileBefore);
    EXPECT_EQ(ReadBytes(other), otherBefore);
    EXPECT_EQ(WhatIsAt(paths.journal), journalBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(AtTheJournalsName, UntrustedJournal, testing::ValuesIn(kUntrustedCases),
                         [](const auto& run) { return std::string(run.param.name); });

// A journal that a removal or a move left, keeping several records: the file as it is now, and
// the journal, whose rollback gives the three records back.
struct SeveralRecordsCase {
  const char* name;
  std::vector<RecordBytes> now;
  std::uint64_t offset;
};

const SeveralRecordsCase kSeveralRecordsCases[] = {
    {"AMoveOfTheFirstToTheLast", {kThree[1], kThree[2], kThree[0]}, 0},
    {"AMoveOfTheLastToTheSecond", {kThree[0], kThree[2], kThree[1]}, kRecord},
    {"ARemovalOfTheFirst", {kThree[1], kThree[2]}, 0},  // the file one entry shorter
    {"ARemovalOfTheSecond", {kThree[0], kThree[2]}, kRecord},
};

void PrintTo(const SeveralRecordsCase& c, std::ostream* out) { *out << c.name; }

class JournalOfSeveralRecords : public testing::TestWithParam<SeveralRecordsCase> {};

TEST_P(JournalOfSeveralRecords, IsAppliedWhole) {
  const ScratchFolder folder;
  const std::string file = folder / "worlds.dat";
  WriteScreenFile(file, GetParam().now);
  const std::vector<std::uint8_t> kept = Kept(kThree);
  const auto offset = static_cast<std::ptrdiff_t>(GetParam().offset);
  WriteBytes(file + kJournalSuffix, JournalBytes(3 * kRecord, GetParam().offset, {kept.begin() + offset, kept.end()}));
  ScreenRecordBytes record{};
  ScreenFileFailure failure;
  EXPECT_TRUE(ReadScreenRecord(file, 1, record, &failure)) << failure.reason;
  EXPECT_EQ(ReadBytes(file), kept);
  EXPECT_FALSE(fs::exists(file + kJournalSuffix));
}

INSTANTIATE_TEST_SUITE_P(LeftBy, JournalOfSeveralRecords, testing::ValuesIn(kSeveralRecordsCases),
                         [](const auto& run) { return std::string(run.param.name); });

// A creation that a crash cut short, after its record was written: the new file and its journal.
class CutShortCreation : public TrustedJournal {
 protected:
  const std::string created = folder / "new.dat";
  const std::string createdJournal = created + kJournalSuffix;
  void CrashWhileCreating(WriteStep step) {
    ASSERT_EQ(RunStoppedAfter(step, [&] { return WriteScreenRecord(created, 0, AsRecord(kNew)); }), kStopped);
    ASSERT_TRUE(fs::exists(createdJournal));
  }
};

TEST_F(CutShortCreation, RemovesOnlyTheFileItCreatedNotOnePutAtItsNameLater) {
  CrashWhileCreating(WriteStep::kRecordWritten);
  // The torn file is moved away (so that its inode stays taken) and another comes in its place.
  fs::rename(created, folder / "moved.dat");
  WriteScreenFile(created, kThree);
  ScreenRecordBytes record{};
  EXPECT_TRUE(ReadScreenRecord(created, 1, record));
  EXPECT_EQ(ReadBytes(created), Concatenated(kThree));
  EXPECT_FALSE(fs::exists(createdJournal));
}

// Before its journal names the file, nothing tells the file it made from one put there since:
// whichever is there stays, and the next opening says so once, then goes on.
TEST_F(CutShortCreation, BeforeItNamesItsFileNothingIsRemovedAndTheOpeningSaysSo) {
  for (const std::optional<std::vector<RecordBytes>>& putThere :
       {std::optional<std::vector<RecordBytes>>(), std::optional(kThree)}) {
    CrashWhileCreating(WriteStep::kFileCreated);
    if (putThere) WriteScreenFile(created, *putThere);
    const std::vector<std::uint8_t> there = ReadBytes(created);
    FileFailure why;
    EXPECT_FALSE(OpenScreenFile(created, &why));
    EXPECT_EQ(why.Reason(), "journal " + createdJournal + " not used: it names no file that it created, so " + created +
                                " was left as it is");
    EXPECT_EQ(ReadBytes(created), there);
    EXPECT_FALSE(fs::exists(createdJournal));
    EXPECT_TRUE(OpenScreenFile(created, &why));
    fs::remove(created);
  }
}

TEST_F(CutShortCreation, IsRolledBackByAnOpeningThatFindsNoFile) {
  CrashWhileCreating(WriteStep::kRecordWritten);
  fs::remove(created);
  FileFailure why;
  EXPECT_FALSE(OpenScreenFile(created, &why));
  EXPECT_TRUE(why.Missing());
  EXPECT_FALSE(fs::exists(createdJournal));
}

}  // namespace
