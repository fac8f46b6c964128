#pragma once
// Text for a Windows console: the programs' UTF-8, handed on as UTF-16, which a console shows
// whatever its code page (437 by default, which would show "Café" as "Caf├⌐"). A character
// that one write cuts in two waits for the rest of its bytes.

#include <cstddef>
#include <functional>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>

class ConsoleTextBuffer : public std::streambuf {
 public:
  // Writes all of the text, or false.
  using Write = std::function<bool(std::wstring_view)>;

  explicit ConsoleTextBuffer(Write write) : write_(std::move(write)) {}
  // What is still kept goes out, a cut character as U+FFFD.
  ~ConsoleTextBuffer() override;
  ConsoleTextBuffer(const ConsoleTextBuffer&) = delete;
  ConsoleTextBuffer& operator=(const ConsoleTextBuffer&) = delete;

 protected:
  int_type overflow(int_type character) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  bool WriteOut(std::size_t length);

  Write write_;
  std::string pending_;
};
