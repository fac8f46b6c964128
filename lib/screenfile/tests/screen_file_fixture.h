#pragma once
// A screen file of three records in a scratch folder, for the tests of the all-or-nothing write,
// and a write of it stopped after its record, as a crash stops it.

#include <gtest/gtest.h>

#include <string>

#include "files/record_journal.h"
#include "files/write_steps.h"
#include "screenfile/screen_file.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"
#include "write_cases.h"

// Outside any anonymous namespace: the tests of several files share the one fixture.
class ScreenFileTest : public testing::Test {
 protected:
  ScratchFolder folder;
  const std::string file = folder / "dst.dat";
  const std::string journal = file + kJournalSuffix;
  void SetUp() override { WriteScreenFile(file, kThree); }
  void StopOverwriteOfEntry2() {
    ASSERT_EQ(RunStoppedAfter(WriteStep::kRecordWritten, [&] { return WriteScreenRecord(file, 2, AsRecord(kNew)); }),
              kStopped);
  }
};
