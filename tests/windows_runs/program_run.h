#pragma once
// A program started as a script starts it on Windows: in a folder, its standard input from a
// file, its outputs into files, and no console shared with the test.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct ProgramRun {
  int status = -1;  // -1 when it did not end in time
  std::string out;
  std::string err;
};

ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& folder, std::string_view input = {});
