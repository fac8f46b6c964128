#include "recording_editor.h"

#include <windows.h>

#include <filesystem>
#include <string>

#include "util/wide_text.h"

// The program beside this one, in quotes as a path with blanks needs them.
std::string RecordingEditorSetting() {
  std::wstring program(MAX_PATH, L'\0');
  program.resize(GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size())));
  return "\"" + Utf8Text(std::filesystem::path(program).replace_filename(L"record_arguments.exe").wstring()) + "\"";
}

std::string MissingEditorSetting() { return "\"C:\\no such folder\\editor.exe\""; }
