#pragma once
// The table commands run in a scratch folder, their output and messages caught.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "table_commands.h"
#include "testsupport/scratch_folder.h"

using Bytes = std::vector<std::uint8_t>;

// The same bytes for the same seed.
Bytes RandomBytes(std::size_t count, unsigned seed);

class TableCommandTest : public ::testing::Test {
 protected:
  InScratchFolder directory;
  std::ostringstream out;
  std::ostringstream err;

  int Run(const TableCommand& command);
  int Run(TableCommand::Kind kind, const std::string& file, bool json = false) { return Run({kind, file, json}); }
  int Export(const std::string& file) { return Run(TableCommand::Kind::kExport, file); }
  int Import(const std::string& file) { return Run(TableCommand::Kind::kImport, file); }
  int ForcedImport(const std::string& file) {
    return Run({.kind = TableCommand::Kind::kImport, .file = file, .force = true});
  }
};
