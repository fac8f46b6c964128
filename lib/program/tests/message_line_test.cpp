/*
 * Checks how a message line is put together and that kept lines come out a single time.
 */
#include "program/message_line.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// The escape byte 1B turns into four visible characters, while the printable "[2J" after it stays
// as it is.
TEST(MessageLine, NamesProgramMessageFileAndReasonWithWhatComesFromOutsideMadeSafe) {
  EXPECT_EQ(MessageLine("screenxfer", "UNABLE TO OPEN SOURCE FILE", "no\x1b[2Jsuch.dat", "No such file or directory"),
            "screenxfer: UNABLE TO OPEN SOURCE FILE: no\\x1b[2Jsuch.dat: No such file or directory\n");
}

TEST(MessageLine, KeptLinesAreWrittenOnceInTheirOrder) {
  KeepForAfterDialogs("first\n");
  KeepForAfterDialogs("second\n");
  std::ostringstream err;
  WriteLinesAfterDialogs(err);
  EXPECT_EQ(err.str(), "first\nsecond\n");
  // A second call finds the list already emptied by the first.
  std::ostringstream again;
  WriteLinesAfterDialogs(again);
  EXPECT_EQ(again.str(), "");
}

}  // namespace
