#pragma once
// screenart beside what other programs leave: a screen file of three entries and an art file,
// each in a folder of its own, and every command on the file expected to fail alike.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "files/record_journal.h"
#include "screenart_run.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"

class ScreenartBesideOthers : public testing::Test {
 protected:
  ScratchFolder folder;
  ScratchFolder artFolder;
  const std::string screens = folder / "screens.dat";
  const std::string journal = screens + kJournalSuffix;
  const std::string art = artFolder / "gate.ans";

  void SetUp() override {
    WriteScreenFile(screens, NumberedRecords(3));
    WriteBytes(art, {'\x1b', '[', '3', '1', 'm', 'G', 'a', 't', 'e'});
  }
  // Every command on the file fails with status 1 and the message's end, writing nothing.
  void ExpectEveryCommandFails(const std::string& ending) {
    const std::vector<std::uint8_t> before = ReadBytes(screens);
    const std::vector<std::vector<std::string>> commands = {{"list", screens},
                                                            {"export", screens, "1", artFolder / "out.ans"},
                                                            {"import", screens, "2", art},
                                                            {"rename", screens, "1", "Gate"},
                                                            {"remove", screens, "2"},
                                                            {"move", screens, "1", "3"}};
    for (const std::vector<std::string>& command : commands) {
      SCOPED_TRACE(command[0]);
      const Outcome run = Screenart(command);
      EXPECT_EQ(run.status, 1);
      EXPECT_TRUE(run.err.starts_with("screenart: cannot ")) << run.err;
      EXPECT_NE(run.err.find(" the screen file: " + screens + ": "), std::string::npos) << run.err;
      EXPECT_TRUE(run.err.ends_with(ending + "\n")) << run.err;
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(ReadBytes(screens), before);
    }
    EXPECT_FALSE(std::filesystem::exists(artFolder / "out.ans"));
  }
};
