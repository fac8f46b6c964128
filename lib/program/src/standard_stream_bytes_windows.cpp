/*
 * Switches the three C streams to binary mode, then gives std::cout and std::cerr a converting
 * buffer where the matching handle is a console. Text for such a stream gathers in its
 * ConsoleTextBuffer, which passes it to WriteWhole as UTF-16. The replacements are static, so they
 * last until the program ends and then put the earlier buffers back.
 */
#include "program/standard_stream_bytes.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string_view>

#include "program/console_text_buffer_windows.h"

namespace {

bool WriteWhole(HANDLE console, std::wstring_view text) {
  while (!text.empty()) {
    // WriteConsoleW may take only part of the text, so the rest is offered again; a call that
    // takes nothing counts as a failure, or the loop would not end.
    DWORD written = 0;
    if (WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) == 0 || written == 0) {
      return false;
    }
    text.remove_prefix(written);
  }
  return true;
}

// While it lives, the stream's text goes to the console as UTF-16; its own buffer comes back
// after, flushed, before the C++ library flushes it once more at the end.
class ConsoleText {
 public:
  ConsoleText(std::ostream& stream, HANDLE console)
      : stream_(stream),
        buffer_([console](std::wstring_view text) { return WriteWhole(console, text); }),
        previous_(stream.rdbuf(&buffer_)) {}
  ~ConsoleText() {
    stream_.flush();
    stream_.rdbuf(previous_);
  }
  ConsoleText(const ConsoleText&) = delete;
  ConsoleText& operator=(const ConsoleText&) = delete;

 private:
  std::ostream& stream_;
  ConsoleTextBuffer buffer_;
  // Declared after buffer_, because its initializer installs that buffer and needs it built.
  std::streambuf* previous_;
};

std::optional<HANDLE> ConsoleOf(DWORD stream) {
  const HANDLE handle = GetStdHandle(stream);
  DWORD mode = 0;
  // GetConsoleMode fails for a file or a pipe, so redirected output keeps its plain byte stream.
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr || GetConsoleMode(handle, &mode) == 0) return std::nullopt;
  return handle;
}

}  // namespace

void KeepStandardStreamBytes() {
  for (std::FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
  static std::optional<ConsoleText> output;
  static std::optional<ConsoleText> errors;
  if (const std::optional<HANDLE> console = ConsoleOf(STD_OUTPUT_HANDLE)) output.emplace(std::cout, *console);
  if (const std::optional<HANDLE> console = ConsoleOf(STD_ERROR_HANDLE)) errors.emplace(std::cerr, *console);
}
