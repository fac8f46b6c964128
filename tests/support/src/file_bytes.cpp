/*
 * Moves whole files in binary mode, so that line ends and the byte 26 pass unchanged on Windows
 * too; a file that cannot be opened reads as an empty vector.
 */
#include "testsupport/file_bytes.h"

#include <cstdint>
#include <fstream>
#include <ios>
#include <iterator>
#include <string>
#include <vector>

#include "util/utf8_path.h"

std::vector<std::uint8_t> ReadBytes(const std::string& file) {
  std::ifstream in(PathOfUtf8(file), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(PathOfUtf8(file), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
