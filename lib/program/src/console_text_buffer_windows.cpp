#include "program/console_text_buffer_windows.h"

#include <cstddef>
#include <ios>
#include <string>
#include <string_view>

#include "util/wide_text.h"

namespace {

// Enough that a list goes out in a few writes, each of which costs a call into the console.
constexpr std::size_t kWriteAt = 4096;

// How much of the text ends with a whole character: a UTF-8 lead byte lies at most three bytes
// before the end. Bytes that are no UTF-8 count as whole; the conversion replaces them.
std::size_t WholeCharacters(std::string_view text) {
  for (std::size_t back = 1; back <= 4 && back <= text.size(); ++back) {
    const std::size_t lead = text.size() - back;
    const auto byte = static_cast<unsigned char>(text[lead]);
    if ((byte & 0xC0) == 0x80) continue;
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return lead + length > text.size() ? lead : text.size();
  }
  return text.size();
}

}  // namespace

ConsoleTextBuffer::~ConsoleTextBuffer() { WriteOut(pending_.size()); }

bool ConsoleTextBuffer::WriteOut(std::size_t length) {
  if (length == 0) return true;
  const bool written = write_(WideText(std::string_view(pending_).substr(0, length)));
  pending_.erase(0, length);
  return written;
}

ConsoleTextBuffer::int_type ConsoleTextBuffer::overflow(int_type character) {
  if (traits_type::eq_int_type(character, traits_type::eof())) return traits_type::not_eof(character);
  pending_ += traits_type::to_char_type(character);
  if (pending_.size() >= kWriteAt && sync() != 0) return traits_type::eof();
  return character;
}

std::streamsize ConsoleTextBuffer::xsputn(const char* text, std::streamsize count) {
  pending_.append(text, static_cast<std::size_t>(count));
  if (pending_.size() >= kWriteAt && sync() != 0) return 0;
  return count;
}

int ConsoleTextBuffer::sync() { return WriteOut(WholeCharacters(pending_)) ? 0 : -1; }
