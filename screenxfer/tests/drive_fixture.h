#pragma once
// A directory tree of a test's own, on POSIX the drive table pointed at it, and the working
// directory and environment put back afterwards. Its paths are written as the system writes them.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "testsupport/scratch_folder.h"
#include "util/utf8_path.h"

class DriveFixture : public ::testing::Test {
 protected:
#ifndef _WIN32
  DriveFixture() {
    if (const char* table = getenv("SCREENXFER_DRIVES")) savedTable_ = table;
    if (const char* home = getenv("HOME")) savedHome_ = home;
  }
  ~DriveFixture() override {
    std::filesystem::current_path(startDirectory_);
    if (savedTable_) {
      setenv("SCREENXFER_DRIVES", savedTable_->c_str(), 1);
    } else {
      unsetenv("SCREENXFER_DRIVES");
    }
    if (savedHome_) setenv("HOME", savedHome_->c_str(), 1);
  }
#else
  ~DriveFixture() override { std::filesystem::current_path(startDirectory_); }
#endif

  // Host path of a place in the tree ("" for the tree itself).
  std::string At(const std::string& relative) const { return Utf8OfPath(PathAt(relative)); }
  void MakeDirectory(const std::string& relative) const { std::filesystem::create_directories(PathAt(relative)); }
  void MakeFile(const std::string& relative) const {
    std::filesystem::create_directories(PathAt(relative).parent_path());
    std::ofstream(PathAt(relative)) << "x";
  }
#ifndef _WIN32
  // "C=c;G=g" with the roots taken inside the tree.
  void UseDrives(const std::string& table) const {
    std::string text;
    for (std::size_t i = 0; i < table.size();) {
      std::size_t end = table.find(';', i);
      if (end == std::string::npos) end = table.size();
      const std::string entry = table.substr(i, end - i);
      // Appended piece by piece: GCC 12 at -O3 takes a chain of string + for overlapping copies.
      if (!text.empty()) text += ';';
      text += entry.substr(0, 2);
      text += At(entry.substr(2));
      i = end + 1;
    }
    setenv("SCREENXFER_DRIVES", text.c_str(), 1);
  }
#endif
  void GoTo(const std::string& relative) const { std::filesystem::current_path(PathAt(relative)); }
  std::string WorkingDirectory() const { return Utf8OfPath(std::filesystem::current_path()); }

 private:
  std::filesystem::path PathAt(const std::string& relative) const {
    if (relative.empty()) return folder_.Path();
    return (folder_.Path() / PathOfUtf8(relative)).make_preferred();
  }

  std::filesystem::path startDirectory_ = std::filesystem::current_path();
  ScratchFolder folder_;
#ifndef _WIN32
  std::optional<std::string> savedTable_;
  std::optional<std::string> savedHome_;
#endif
};
