/*
 * Writes the bytes to a new scratch file beside the target, flushes them to the disk and moves the
 * file over the target. MakeScratchBeside opens the file, WriteAll fills it, and WriteWholeFile
 * closes and moves it. When a later step fails, the scratch file is deleted and the system's
 * reason goes into a CommandError.
 */
#include "whole_file.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "command_error.h"
#include "util/utf8_path.h"

namespace {

namespace fs = std::filesystem;

struct HandleClose {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleClose>;

// Must be called before another system call replaces the last error.
std::string LastErrorText() { return std::system_category().message(static_cast<int>(GetLastError())); }

// A new file beside the target, of a name no other run has taken; none when the folder takes no
// new file.
std::pair<fs::path, OwnedHandle> MakeScratchBeside(const fs::path& target) {
  // For a.png in process 1234 the first name tried is ".a.png.1234-0".
  const std::wstring stem = L"." + target.filename().wstring() + L"." + std::to_wstring(GetCurrentProcessId()) + L"-";
  for (unsigned count = 0; count < 100000; ++count) {
    fs::path scratch = target.parent_path() / (stem + std::to_wstring(count));
    // CREATE_NEW fails when the name exists, so testing and taking the name are one step. The
    // share mode of 0 keeps others from opening the file while it is written.
    const HANDLE created =
        CreateFileW(scratch.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created != INVALID_HANDLE_VALUE) return {std::move(scratch), OwnedHandle(created)};
    // Only a taken name is worth another number; with another error the next try would fail as
    // well.
    if (GetLastError() != ERROR_FILE_EXISTS) break;
  }
  return {};
}

bool WriteAll(HANDLE file, const std::vector<std::uint8_t>& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    // WriteFile takes a 32-bit length, so larger content goes out in pieces of at most 1 GiB: 2.5
    // GiB takes three.
    const auto piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1 << 30));
    DWORD done = 0;
    if (WriteFile(file, bytes.data() + written, piece, &done, nullptr) == 0) return false;
    written += done;
  }
  // Without the flush the target's name could come to stand for content that is not yet on the
  // disk.
  return FlushFileBuffers(file) != 0;
}

}  // namespace

void WriteWholeFile(const std::string& file, const std::vector<std::uint8_t>& bytes) {
  const fs::path target = fs::absolute(PathOfUtf8(file));
  auto [scratch, handle] = MakeScratchBeside(target);
  if (!handle) {
    throw CommandError(std::string(kCannotWriteWholeFile) + ": " + file + ": cannot write in the folder " +
                       Utf8OfPath(target.parent_path()) + ": " + LastErrorText());
  }
  const bool written = WriteAll(handle.get(), bytes);
  // Taken before the handle is closed, which could change the last error.
  std::string failure = written ? std::string() : LastErrorText();
  // The file was opened without sharing, so the move would fail while this handle is open.
  handle.reset();
  if (written &&
      MoveFileExW(scratch.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
    return;
  }
  // Still empty only when the writing succeeded and the move failed.
  if (failure.empty()) failure = LastErrorText();
  DeleteFileW(scratch.c_str());
  throw CommandError(std::string(kCannotWriteWholeFile) + ": " + file + ": " + failure);
}
