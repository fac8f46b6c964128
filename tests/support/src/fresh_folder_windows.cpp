#include "fresh_folder.h"

#include <windows.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

// Windows has no memory file system to offer: every place is the temporary folder.
fs::path MakeFreshFolder(ScratchPlace) {
  std::wstring program(MAX_PATH, L'\0');
  program.resize(GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size())));
  // The process id keeps processes apart, the count the folders of one process; a folder left by
  // a killed run with the same id is passed over.
  const fs::path stem = fs::temp_directory_path() /
                        (fs::path(program).stem().wstring() + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-");
  for (unsigned count = 0; count < 100000; ++count) {
    fs::path candidate = stem;
    candidate += std::to_wstring(count);
    std::error_code error;
    if (fs::create_directory(candidate, error)) return candidate;
    if (error) throw std::runtime_error("cannot make a scratch folder " + candidate.string() + ": " + error.message());
  }
  throw std::runtime_error("cannot make a scratch folder in " + stem.parent_path().string());
}
