#pragma once
// Where a screen file's journal lies: beside the file itself, symbolic links followed, so that
// every name of one file finds the same journal. Its name is the file's name and "-journal";
// a name too long for that keeps its first 229 bytes, then "~", the CRC-32 of the whole name in
// 8 hexadecimal digits, and "-journal".

#include <optional>
#include <string>

#include "files/file_failure.h"

struct JournalPlace {
  std::string file;
  std::string journal;
  std::string folder;
  // The file's and the journal's names in that folder (opened_folder.h).
  std::string fileName;
  std::string journalName;
};

// None (with the reason) when the path's folder does not exist or the path names no file in it.
std::optional<JournalPlace> JournalPlaceOf(const std::string& path, FileFailure* failure);
