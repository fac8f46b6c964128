/*
 * Sends a text to the standard output's descriptor directly, past the buffer of std::cout, and
 * reports a failure on the standard error.
 */
#include "program/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string_view>

bool WriteStandardOutput(std::string_view program, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
    // A signal interrupted the call before any byte went out, so the same bytes are tried again.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write that returns 0 sets no errno; it is reported as a full device rather than tried
      // forever.
      const int error = written < 0 ? errno : ENOSPC;
      std::cerr << program << ": cannot write to the standard output: " << std::strerror(error) << '\n';
      return false;
    }
    // A short write took only the front of the text; the loop goes on with the rest.
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}
