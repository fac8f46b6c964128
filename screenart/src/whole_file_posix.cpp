/*
 * Writes the bytes to a hidden scratch file in the target's folder, gives it the mode of a new
 * file and renames it over the target. Until the rename the target keeps its old content. A
 * failure after the scratch file exists removes it and is thrown as a CommandError.
 */
#include "whole_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <ios>
#include <stdexcept>
#include <string>
#include <vector>

#include "command_error.h"
#include "util/utf8_path.h"

namespace {

namespace fs = std::filesystem;

// What a newly created file gets: read and write for all, less the umask.
mode_t NewFileMode() {
  // The umask can be read only by setting it. It belongs to the whole process, so the old value
  // goes back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // A umask of 022 gives 0644.
  return 0666 & ~mask;
}

// A stream says no more than that it failed; errno says why.
void WriteBytes(const std::string& file, const std::vector<std::uint8_t>& bytes) {
  // Cleared so that an error left by an earlier call is not reported as the reason.
  errno = 0;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushed before the test, as a full disk may show only when the buffer is written out.
  out.flush();
  if (!out) throw std::runtime_error(errno != 0 ? std::strerror(errno) : "a write failed");
}

}  // namespace

void WriteWholeFile(const std::string& file, const std::vector<std::uint8_t>& bytes) {
  const fs::path target = fs::absolute(PathOfUtf8(file));
  std::string hidden(1, '.');
  hidden += target.filename().string();
  hidden += ".XXXXXX";
  std::string scratch = (target.parent_path() / hidden).string();
  // Replaces the six X in scratch itself with a free name and creates the file, readable by its
  // owner alone; hence the chmod before the rename.
  const int descriptor = ::mkstemp(scratch.data());
  if (descriptor < 0) {
    throw CommandError(std::string(kCannotWriteWholeFile) + ": " + file + ": cannot write in the folder " +
                       target.parent_path().string() + ": " + std::strerror(errno));
  }
  ::close(descriptor);
  try {
    WriteBytes(scratch, bytes);
    ::chmod(scratch.c_str(), NewFileMode());
    // Comes last, when content and mode are complete. Both names are in one folder because a
    // rename cannot cross file systems.
    fs::rename(scratch, target);
  } catch (const std::exception& e) {
    ::unlink(scratch.c_str());
    throw CommandError(std::string(kCannotWriteWholeFile) + ": " + file + ": " + e.what());
  }
}
