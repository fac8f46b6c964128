/*
 * Keeps an editor command as one UTF-8 string, the way Windows passes arguments, and turns it into
 * UTF-16 just before the process starts. The setting is used as written apart from its outer
 * blanks; the file name alone is quoted, since the setting may already hold a quoted path and
 * options.
 */
#include "editor_command.h"

#include <windows.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "util/wide_text.h"

namespace {

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The variable as UTF-8; the narrow environment has only the ANSI code page's characters.
std::string EnvironmentSetting(const wchar_t* name) {
  const wchar_t* value = _wgetenv(name);
  return value != nullptr ? Utf8Text(value) : std::string();
}

struct HandleClose {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleClose>;

}  // namespace

// The rules by which the C runtime and CommandLineToArgvW split a command line: backslashes are
// plain unless a quote follows them, where each pair stands for one.
std::string QuotedArgument(std::string_view argument) {
  // An empty argument needs its quotes, or it would vanish from the command line.
  if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string_view::npos) {
    return std::string(argument);
  }
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // The run before a quote is doubled and one more backslash escapes the quote: one backslash
    // and a quote become three and a quote. Before other characters the run stays as it is.
    quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    quoted += c;
    backslashes = 0;
  }
  // These stand before the closing quote, so they are doubled to keep it from being escaped.
  quoted.append(backslashes * 2, '\\');
  quoted += '"';
  return quoted;
}

std::vector<CommandLine> EditorCandidates(const char* visual, const char* editor) {
  std::vector<CommandLine> candidates;
  for (const char* setting : {visual, editor}) {
    if (setting == nullptr) continue;
    const std::string_view command = Trimmed(setting);
    if (!command.empty()) candidates.emplace_back(command);
  }
  candidates.emplace_back("notepad.exe");
  return candidates;
}

std::vector<CommandLine> EditorsOfEnvironment() {
  const std::string visual = EnvironmentSetting(L"VISUAL");
  const std::string editor = EnvironmentSetting(L"EDITOR");
  return EditorCandidates(visual.c_str(), editor.c_str());
}

bool StartAndWait(const CommandLine& command, const std::string& fileName) {
  std::wstring commandLine = WideText(command + ' ' + QuotedArgument(fileName));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, hence the mutable buffer; with no program name
  // given, it takes the program from the start of that line.
  const BOOL started =
      CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
  if (started == 0) return false;
  const OwnedHandle thread(process.hThread);
  const OwnedHandle child(process.hProcess);
  WaitForSingleObject(child.get(), INFINITE);
  return true;
}
