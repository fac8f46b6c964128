#pragma once
// The program run on a source of four entries and a destination of two, from a folder of its own,
// and what it says without a terminal when something keeps it from the files.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "testsupport/file_bytes.h"
#include "testsupport/held_folder_lock.h"
#include "testsupport/scoped_environment_variable.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"
#include "transfer_program.h"

// Why a name with control characters in it opens nothing.
#ifdef _WIN32
inline constexpr const char* kControlCharacterNameReason = "Invalid argument";  // no such name can be
#else
inline constexpr const char* kControlCharacterNameReason = "No such file or directory";
#endif

// What keeps the run from the files, and the line it says.
struct SaidCase {
  const char* what;
  std::function<std::optional<HeldFolderLock>()> setUp;
  std::string said;
};

class TransferProgramTest : public ::testing::Test {
 public:  // the scripts of the table cases use the fixture
  // Started in a folder of its own, wherever the tests are built, and the files lie outside it. On
  // POSIX that folder is the user's home, so the browser's starting drive is H:; on Windows the
  // drives are the system's.
  InScratchFolder home;
#ifndef _WIN32
  ScopedEnvironmentVariable homeVariable{"HOME", std::filesystem::current_path().string()};
  ScopedEnvironmentVariable defaultDrives{"SCREENXFER_DRIVES", std::nullopt};
#endif
  ScratchFolder folder;
  const std::string source = folder / "src.dat";
  const std::string destination = folder / "dst.dat";
  const std::vector<RecordBytes> sourceRecords = NumberedRecords(4);
  const std::vector<RecordBytes> destinationRecords = {MakeRecord("One", 11), MakeRecord("Two", 12)};

  void SetUp() override {
    WriteScreenFile(source, sourceRecords);
    WriteScreenFile(destination, destinationRecords);
  }

  static int Run(std::vector<std::string_view> arguments) { return RunTransferProgram(arguments); }

  // Each case set up in turn: a copy of all four values says the line and copies nothing.
  void ExpectSaidAndNothingCopied(std::span<const SaidCase> cases) {
    const ShortLockWait shortWait;
    for (const SaidCase& c : cases) {
      SCOPED_TRACE(c.what);
      const std::optional<HeldFolderLock> held = c.setUp();
      ::testing::internal::CaptureStderr();
      EXPECT_EQ(Run({source, destination, "-sE", "1", "-dE", "1"}), kExitNothingCopied);
      EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said);
      EXPECT_EQ(ReadBytes(destination), Concatenated(destinationRecords));
    }
  }
};
