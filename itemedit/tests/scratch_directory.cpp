/*
 * Gives a test its own temporary folder as current directory, plus helpers that move whole files
 * and single records as bytes. The constructor remembers the old directory and the destructor goes
 * back there before it deletes the folder. The current directory belongs to the whole process, so
 * nested objects must end in reverse order.
 */
#include "scratch_directory.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

ScratchDirectory::ScratchDirectory() : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "itemedit-test-XXXXXX").string();
  // mkdtemp replaces the X's inside pattern itself, so the folder's name is known only after the
  // call.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  std::filesystem::current_path(path_);
}

ScratchDirectory::~ScratchDirectory() {
  std::filesystem::current_path(previous_);
  // With an error_code a failed deletion does not throw, which would end the program inside a
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

ItemRecord RecordAt(const std::vector<std::uint8_t>& bytes, int index) {
  ItemRecord record{};
  const auto start = bytes.begin() + static_cast<std::ptrdiff_t>(index) * static_cast<std::ptrdiff_t>(kItemRecordBytes);
  std::copy_n(start, kItemRecordBytes, record.begin());
  return record;
}

ItemRecord PatternRecord(std::uint8_t seed) {
  ItemRecord record{};
  // Seed 0 gives 1, 8, 15 and so on, wrapping at 256.
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>(seed + i * 7 + 1);
  return record;
}
