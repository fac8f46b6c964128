// The program on Windows's own names: drive letters of the system's drives, either slash, any case.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "drive_letters.h"
#include "missing_drive.h"
#include "testsupport/file_bytes.h"
#include "testsupport/screen_files.h"
#include "transfer_program_fixture.h"
#include "util/utf8_path.h"

namespace {

namespace fs = std::filesystem;

TEST_F(TransferProgramTest, CommandLineNamesAreReadAsWindowsReadsThem) {
  // The files lie beside the working folder: one named from the root of its drive with a
  // lower-case letter and slashes, one from the working folder, in capitals.
  std::string fromRoot = Utf8OfPath(folder.Path() / "src.dat");
  fromRoot[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(fromRoot[0])));
  for (char& c : fromRoot) c = c == '\\' ? '/' : c;
  const std::string fromHere = "..\\" + Utf8OfPath(folder.Path().filename()) + "\\DST.DAT";
  EXPECT_EQ(Run({fromRoot, fromHere, "-sE", "2", "-dE", "1"}), kExitCopied);
  EXPECT_EQ(EntryOf(ReadBytes(destination), 1), sourceRecords[1]);

  // A letter of no drive of this system: the open fails, and no file of that name appears.
  const std::string name = std::string{DriveLetterOf(MissingDrive())} + ":\\x.dat";
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Run({source, name, "-sE", "1", "-dE", "0"}), kExitNothingCopied);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "screenxfer: UNABLE TO OPEN DESTINATION FILE: " + name + ": no place is set up for that drive letter\n");
  EXPECT_FALSE(fs::exists(PathOfUtf8(name)));
}

}  // namespace
