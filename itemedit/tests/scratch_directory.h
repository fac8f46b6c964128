#pragma once
// A fresh, empty directory made the current one for a test's lifetime, removed afterwards.

#include <string>
#include <vector>

#include "item_record.h"

class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string previous_;
  std::string path_;
};

std::vector<std::uint8_t> ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
// Record index of a file's bytes (which must hold it).
ItemRecord RecordAt(const std::vector<std::uint8_t>& bytes, int index);
// Every byte different from its neighbours, so that a byte moved or changed shows.
ItemRecord PatternRecord(std::uint8_t seed);
