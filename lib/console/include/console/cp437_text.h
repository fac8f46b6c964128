#pragma once
// Texts of code page 437 bytes (entry names, item texts) and UTF-8, as command lines, terminals,
// spreadsheets and scripts speak it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

std::string Utf8OfCp437(std::string_view bytes);

// Why a UTF-8 text has no code page 437 form, and where: the byte offset of the character in
// the text, and the character itself when it is one that code page 437 lacks.
struct Cp437Refusal {
  std::size_t offset = 0;
  std::optional<char32_t> missing;  // none: the bytes there are not UTF-8
  std::string Reason() const;
};

// The bytes, or why there are none.
struct Cp437Conversion {
  std::string bytes;
  std::optional<Cp437Refusal> refusal;
};
Cp437Conversion ConvertToCp437(std::string_view text);

// None when the text is not UTF-8 or holds a character that code page 437 lacks.
std::optional<std::string> Cp437OfUtf8(std::string_view text);
