// screenart new: a world begins as a file of blank entries, made whole or not at all, beside
// nothing that was there before.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "crash_states.h"
#include "entry_commands.h"
#include "files/file_operation_recorder.h"
#include "files/record_journal.h"
#include "screenart_run.h"
#include "screenfile/screen_file.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"

namespace {

namespace fs = std::filesystem;

// Runs the new command in a scratch folder and compares the bytes, messages and file operations it
// leaves with exact expectations. The tests share one file path and its journal path, both derived
// from the folder, which is therefore declared first. A recorder placed around a run captures its
// operations in order, or makes a chosen one fail. The last test replays such a recording as crash
// states and opens the file after each to see what recovery makes of it.
class NewScreenFile : public testing::Test {
 protected:
  ScratchFolder folder{ScratchPlace::kMemory};
  const std::string file = folder / "world.dat";
  const std::string journal = file + kJournalSuffix;
};

TEST_F(NewScreenFile, HoldsNBlankEntriesEachNamedWhenANameIsGiven) {
  const struct {
    std::vector<std::string> arguments;
    std::size_t entries;
    std::string name;  // code page 437
    std::string said;
  } cases[] = {
      {{"3"}, 3, "", ": a new screen file of 3 blank entries\n"},
      {{"1", "-name", "Caf\u00e9"}, 1, "Caf\x82", ": a new screen file of 1 blank entry named \"Caf\u00e9\"\n"},
      {{"-name", "Empty Room", "2"}, 2, "Empty Room", ": a new screen file of 2 blank entries named \"Empty Room\"\n"},
      {{"0"}, 0, "", ": a new screen file of 0 blank entries\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    // The case's own arguments follow the file, so the third case shows that an option may stand
    // before N.
    std::vector<std::string> arguments = {"new", file};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const Outcome run = Screenart(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, file + c.said);
    RecordBytes blank(kScreenRecordSize, 0);
    // The length byte counts code page 437 bytes, not UTF-8 ones: "Café" is five bytes on the
    // command line, but byte 0 holds 4 and the name fills bytes 1 to 4.
    blank[0] = static_cast<std::uint8_t>(c.name.size());
    std::memcpy(blank.data() + 1, c.name.data(), c.name.size());
    EXPECT_EQ(ReadBytes(file), Concatenated(std::vector<RecordBytes>(c.entries, blank)));
    EXPECT_FALSE(fs::exists(journal));
    // The next case needs the name free, since new refuses a file that exists.
    fs::remove(file);
  }
}

TEST_F(NewScreenFile, WhateverIsAtTheNameIsRefusedAndLeftAsItIs) {
  WriteScreenFile(file, NumberedRecords(2));
  const std::vector<std::uint8_t> before = ReadBytes(file);
  fs::create_directory(folder / "folder.dat");
  // The first two cases meet something at the name; the other three have wrong arguments, and must
  // fail before n.dat comes into being.
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"new", file, "1"}, "screenart: cannot create the screen file: " + file + ": File exists\n"},
      {{"new", folder / "folder.dat", "1"},
       "screenart: cannot create the screen file: " + (folder / "folder.dat") + ": Is a directory\n"},
      {{"new", folder / "n.dat", "-1"},
       "screenart: N must be a number from 0 to 32767, not \"-1\" (see 'screenart -help')\n"},
      {{"new", folder / "n.dat", "1", "-name", "Dragon Slayer of the North Wind"},
       "screenart: the name \"Dragon Slayer of the North Wind\" has 31 characters; a name holds 30\n"},
      {{"new", folder / "n.dat"}, "screenart: new takes 2 arguments (see 'screenart -help')\n"},
  };
  for (const auto& c : cases) {
    const Outcome run = Screenart(c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_FALSE(fs::exists(folder / "n.dat"));
  EXPECT_FALSE(fs::exists(journal));
}

// The creation is journalled, so that a crash or a failure leaves no file of part of the entries.
TEST_F(NewScreenFile, TheFileIsCreatedNewUnderItsJournalAndFlushedBeforeTheJournalGoes) {
  FileOperationRecorder recorder;
  EXPECT_EQ(Screenart({"new", file, "2"}).status, 0);
  // The two entries go out in one write of 2 * 11451 = 22902 bytes. The journal is removed after
  // the file and its folder are flushed, so a file that may still be partial has its journal
  // beside it.
  EXPECT_EQ(recorder.Steps(file),
            (std::vector<std::string>{"create journal", "write journal @0 +57", "flush journal", "folder flush folder",
                                      "create file", "write journal @0 +57", "flush journal", "write file @0 +22902",
                                      "flush file", "folder flush folder", "remove journal", "folder flush folder"}));
}

TEST_F(NewScreenFile, AFailedWriteLeavesNoFileAndSaysWhy) {
  FileOperationRecorder recorder;
  // Two journal writes come first, so the third write is the file's own. It stops after 11451 of
  // 22902 bytes, exactly one whole entry, which would pass for a good file if it were left behind.
  recorder.Fail({.kind = FileOperationKind::kWrite, .ordinal = 3, .error = ENOSPC, .written = 11451});
  const Outcome run = Screenart({"new", file, "2"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "screenart: cannot create the screen file: " + file + ": No space left on device\n");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(fs::exists(journal));
}

TEST_F(NewScreenFile, EveryCrashStateComesBackWithoutTheFileOrWithAllOfIt) {
  const FolderImage before = ImageOf(folder.Path());
  std::vector<RecordedOperation> creation;
  {
    // The recorder ends with this block, so its operations are copied out first, and the reads and
    // recoveries below run without it.
    FileOperationRecorder recorder;
    ASSERT_EQ(Screenart({"new", file, "2"}).status, 0);
    creation = recorder.Operations();
  }
  const std::vector<std::uint8_t> made = ReadBytes(file);
  const auto recover = [&] {
    // Failing to open is a proper outcome here, because the file may not exist in a given state;
    // the folder's contents decide instead.
    FileFailure ignored;
    OpenScreenFile(file, &ignored);
  };
  // A creation cut short before its journal named the file leaves that file, empty.
  const auto whole = [&] {
    return !fs::exists(journal) &&
           (!fs::exists(file) || ReadBytes(file) == made || LeftByUnnamedCreation(ReadBytes(file)));
  };
  const CrashCheck check = CheckCrashStates(folder.Path(), before, creation, recover, whole);
  EXPECT_EQ(check.unrecovered, 0u);
  // More states than operations must have been tried, or a check that examined next to nothing
  // would pass.
  EXPECT_GT(check.states, creation.size());
}

}  // namespace
