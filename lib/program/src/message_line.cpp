/*
 * Puts together one-line messages and holds those meant for later in a process-wide list, which
 * one call writes out and empties.
 */
#include "program/message_line.h"

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "program/terminal_safe.h"

namespace {

// Built on first use, so a line can be kept even while other static objects are still being
// initialized.
std::vector<std::string>& KeptLines() {
  static std::vector<std::string> lines;
  return lines;
}

}  // namespace

std::string MessageLine(std::string_view program, std::string_view message, std::string_view file,
                        std::string_view reason) {
  std::string line(program);
  line += ": ";
  line += message;
  line += ": ";
  line += TerminalSafe(file);
  line += ": ";
  line += TerminalSafe(reason);
  line += '\n';
  return line;
}

void KeepForAfterDialogs(std::string line) { KeptLines().push_back(std::move(line)); }

void WriteLinesAfterDialogs(std::ostream& err) {
  for (const std::string& line : KeptLines()) err << line;
  // The stream is flushed even when no line was kept.
  err << std::flush;
  KeptLines().clear();
}
