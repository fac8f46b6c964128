// What a console is handed: UTF-16 of whole characters, however the text was cut into writes.
#include "program/console_text_buffer_windows.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Plays the console: it records each piece of text handed over and reports failure when refuses is
// set. Writer's function holds this object's address, so the Console must outlive the buffer,
// whose destructor may still write.
struct Console {
  std::vector<std::wstring> writes;
  bool refuses = false;
  ConsoleTextBuffer::Write Writer() {
    return [this](std::wstring_view text) {
      writes.emplace_back(text);
      return !refuses;
    };
  }
  std::wstring Shown() const {
    std::wstring all;
    for (const std::wstring& write : writes) all += write;
    return all;
  }
};

TEST(ConsoleTextBuffer, HandsOnWholeCharactersHoweverTheTextIsCut) {
  // Has characters of one, two, three and four UTF-8 bytes, so the cuts fall at every place inside
  // each length.
  const std::string text = "1\tCaf\xc3\xa9 \xe2\x96\x92 \xf0\x9f\x90\x89\n";
  const std::wstring shown = L"1\tCaf\u00e9 \u2592 \U0001F409\n";
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    SCOPED_TRACE(cut);
    Console console;
    {
      ConsoleTextBuffer buffer(console.Writer());
      std::ostream out(&buffer);
      out << text.substr(0, cut) << std::flush;
      // With cut 6 the text ends in the lone byte C3: this flush hands on "1\tCaf", and C3 waits
      // until A9 arrives with the second part.
      for (const std::wstring& write : console.writes)
        EXPECT_EQ(write.find(L'\uFFFD'), std::wstring::npos) << "a cut character";
      out << text.substr(cut) << std::flush;
    }
    EXPECT_EQ(console.Shown(), shown);
  }
}

TEST(ConsoleTextBuffer, KeepsTextUntilAFlushAndGivesACutCharacterAtTheEndAsReplacement) {
  Console console;
  {
    ConsoleTextBuffer buffer(console.Writer());
    std::ostream out(&buffer);
    out << "screenart: \xc3\x84rger.dat: no such file\n";
    EXPECT_TRUE(console.writes.empty());
    out << std::flush;
    EXPECT_EQ(console.Shown(), L"screenart: \u00c4rger.dat: no such file\n");
    // No flush follows this lone lead byte, so the buffer's destructor is what writes it.
    out << "\xc3";
  }
  EXPECT_EQ(console.writes.back(), L"\uFFFD");
}

TEST(ConsoleTextBuffer, AConsoleThatRefusesTheTextFailsTheStream) {
  Console console;
  console.refuses = true;
  ConsoleTextBuffer buffer(console.Writer());
  std::ostream out(&buffer);
  out << "x" << std::flush;
  // The refused write makes sync return -1, which the stream's flush turns into badbit.
  EXPECT_TRUE(out.bad());
}

}  // namespace
