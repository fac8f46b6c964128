/*
 * Checks the conversion between drive letters and drive numbers in both directions, and how a
 * leading drive is recognised in a name and its letter put in upper case.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "drive_letters.h"

namespace {

TEST(DriveLetters, EachLetterInEitherCaseNamesItsDrive) {
  // '@', '[', '`' and '{' are the ASCII neighbours of A, Z, a and z, so a range bound that is off
  // by one fails here.
  const struct {
    char letter;
    std::optional<int> drive;
  } cases[] = {{'A', 0},
               {'a', 0},
               {'C', 2},
               {'z', 25},
               {'Z', 25},
               {'@', std::nullopt},
               {'[', std::nullopt},
               {'`', std::nullopt},
               {'{', std::nullopt},
               {'1', std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letter);
    EXPECT_EQ(DriveNumberOf(c.letter), c.drive);
  }
  for (int drive = 0; drive < kDriveCount; ++drive) EXPECT_EQ(DriveNumberOf(DriveLetterOf(drive)), drive);
  EXPECT_EQ(DriveLetterOf(2), 'C');
}

TEST(DriveLetters, ANameStartsWithADriveOnlyForALetterAndAColon) {
  // A backslash after the colon is not needed, as "G:x.dat" shows; a name without a drive comes
  // back unchanged.
  const struct {
    const char* name;
    bool hasDrive;
    const char* inUpperCase;
  } cases[] = {
      {"c:\\games", true, "C:\\games"}, {"G:x.dat", true, "G:x.dat"}, {"c:", true, "C:"}, {"c", false, "c"},
      {"1:\\x", false, "1:\\x"},        {"\\c:", false, "\\c:"},      {"", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HasDrivePrefix(c.name), c.hasDrive);
    EXPECT_EQ(WithUpperDriveLetter(c.name), c.inUpperCase);
  }
}

}  // namespace
