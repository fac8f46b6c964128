// show on a terminal: blinking cells blink only where the art files would carry the blink, and a
// terminal without colours gets the characters alone.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "screenart_run.h"
#include "testsupport/scoped_environment_variable.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"

namespace {

constexpr std::uint8_t kBlinkingRed = 16 + 4;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A blinking red cell, and where asked a cell on a bright background.
std::string ScreenFile(const ScratchFolder& folder, bool brightBackground) {
  RecordBytes record(kScreenRecordSize, 0);
  record[static_cast<std::size_t>(RecordCellOffset(0, 0))] = kBlinkingRed;
  if (brightBackground) record[static_cast<std::size_t>(RecordCellOffset(1, 0)) + 1] = 9;
  const std::string file = folder / (brightBackground ? "bright.dat" : "plain.dat");
  WriteScreenFile(file, {record});
  return file;
}

TEST(ShowOnATerminal, BlinksOnlyWithoutBrightBackgrounds) {
  const ScratchFolder folder;
  const ScopedEnvironmentVariable term("TERM", "xterm-256color");
  const ScopedEnvironmentVariable colourTerm("COLORTERM", std::nullopt);
  const Outcome plain = Screenart({"show", ScreenFile(folder, false), "1"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_TRUE(Contains(plain.out, "\x1b[0;31;40;5m")) << plain.out;
  // The exports write this picture with iCE colours: bit 7 is the bright background, so nothing
  // blinks.
  const Outcome bright = Screenart({"show", ScreenFile(folder, true), "1"});
  ASSERT_EQ(bright.status, 0) << bright.err;
  EXPECT_TRUE(Contains(bright.out, "\x1b[0;31;40m")) << bright.out;
  EXPECT_TRUE(Contains(bright.out, "\x1b[0;30;104m")) << bright.out;
  EXPECT_FALSE(Contains(bright.out, ";5m")) << bright.out;
}

TEST(ShowOnATerminal, WithoutColoursWritesTheCharactersAlone) {
  const ScratchFolder folder;
  for (const char* name : {"dumb", "vt100"}) {
    SCOPED_TRACE(name);
    const ScopedEnvironmentVariable term("TERM", name);
    const Outcome run = Screenart({"show", ScreenFile(folder, true), "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(Contains(run.out, "\x1b[")) << run.out;
    EXPECT_EQ(run.out.size(), 20u * 81u);
  }
}

}  // namespace
