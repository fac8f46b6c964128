#include "program_run.h"

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "editor_command.h"
#include "testsupport/scratch_folder.h"
#include "util/wide_text.h"

namespace {

// Longer than any of the programs' runs under wine takes.
constexpr DWORD kRunLimitMilliseconds = 60'000;
// How long the stream files may take to be let go after the program ends, and how often to look.
constexpr DWORD kLetGoMilliseconds = 5'000;
constexpr DWORD kRemoveRetryMilliseconds = 10;

class OwnedHandle {
 public:
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  ~OwnedHandle() {
    if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

// A handle that the started program inherits.
HANDLE InheritedFile(const std::filesystem::path& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherited{sizeof(inherited), nullptr, TRUE};
  const HANDLE file = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, disposition,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path.string());
  return file;
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Under wine the stream files stay held for some tens of milliseconds after the program has ended
// (removing them is a sharing violation until then): removed as soon as they are let go, or left
// in the temporary folder when that takes too long.
void RemoveWhenLetGo(const std::filesystem::path& folder) {
  for (DWORD waited = 0; waited < kLetGoMilliseconds; waited += kRemoveRetryMilliseconds) {
    std::error_code notYet;
    if (std::filesystem::remove_all(folder, notYet) != static_cast<std::uintmax_t>(-1) && !notYet) return;
    Sleep(kRemoveRetryMilliseconds);
  }
}

}  // namespace

ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& folder, std::string_view input) {
  const ScratchFolder streams;
  std::ofstream(streams.Path() / "in", std::ios::binary) << input;
  ProgramRun run;
  {
    const OwnedHandle in(InheritedFile(streams.Path() / "in", GENERIC_READ, OPEN_EXISTING));
    const OwnedHandle out(InheritedFile(streams.Path() / "out", GENERIC_WRITE, CREATE_NEW));
    const OwnedHandle err(InheritedFile(streams.Path() / "err", GENERIC_WRITE, CREATE_NEW));
    std::string commandLine = QuotedArgument(Utf8Text(std::filesystem::absolute(program).wstring()));
    for (const std::string& argument : arguments) commandLine += " " + QuotedArgument(argument);
    std::wstring wideCommandLine = WideText(commandLine);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.Get();
    startup.hStdOutput = out.Get();
    startup.hStdError = err.Get();
    PROCESS_INFORMATION started{};
    if (CreateProcessW(nullptr, wideCommandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                       folder.c_str(), &startup, &started) == 0) {
      throw std::runtime_error("cannot start " + program.string());
    }
    const OwnedHandle process(started.hProcess);
    const OwnedHandle thread(started.hThread);
    if (WaitForSingleObject(process.Get(), kRunLimitMilliseconds) != WAIT_OBJECT_0) {
      TerminateProcess(process.Get(), 1);
      WaitForSingleObject(process.Get(), INFINITE);
    } else {
      DWORD status = 0;
      GetExitCodeProcess(process.Get(), &status);
      run.status = static_cast<int>(status);
    }
  }
  run.out = FileText(streams.Path() / "out");
  run.err = FileText(streams.Path() / "err");
  RemoveWhenLetGo(streams.Path());
  return run;
}
