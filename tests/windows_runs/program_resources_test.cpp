// Each program's file carries its version, as the file's properties show it, and the manifest
// that makes UTF-8 its code page.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "util/wide_text.h"

namespace {

// Looks up one named string in the program's version resource. A file without version information,
// or without that string, gives an empty text, which the test's expectations then report.
std::wstring StringOfVersion(const std::wstring& program, const wchar_t* name) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
  std::vector<std::uint8_t> information(size);
  void* value = nullptr;
  UINT length = 0;
  if (size == 0 || GetFileVersionInfoW(program.c_str(), 0, size, information.data()) == 0 ||
      VerQueryValueW(information.data(), (std::wstring(L"\\StringFileInfo\\040904B0\\") + name).c_str(), &value,
                     &length) == 0) {
    return {};
  }
  // The value points into the local buffer, so the text is copied out before that goes.
  return static_cast<const wchar_t*>(value);
}

std::string ManifestOf(const std::wstring& program) {
  // Mapped as data, the program is not run or initialised, yet its resources can be found.
  const HMODULE module =
      LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) return {};
  std::string manifest;
  if (const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
    const HGLOBAL loaded = LoadResource(module, resource);
    const auto* bytes = static_cast<const char*>(LockResource(loaded));
    // A resource has no terminating zero, so its size sets the length; the copy must come before
    // FreeLibrary, which ends the mapping.
    if (bytes != nullptr) manifest.assign(bytes, SizeofResource(module, resource));
  }
  FreeLibrary(module);
  return manifest;
}

TEST(ProgramResources, EachProgramNamesItsVersionAndTakesUtf8AsItsCodePage) {
  for (const char* program : {SCREENXFER, ITEMEDIT, SCREENART}) {
    SCOPED_TRACE(program);
    const std::wstring path = WideText(program);
    EXPECT_EQ(StringOfVersion(path, L"ProductVersion"), WideText(PROJECT_VERSION));
    EXPECT_EQ(StringOfVersion(path, L"FileVersion"), WideText(PROJECT_VERSION));
    EXPECT_FALSE(StringOfVersion(path, L"FileDescription").empty());
    // Only the end of the element is searched for, so attributes in its opening tag do not matter.
    // A manifest that could not be read is empty and fails here too.
    EXPECT_NE(ManifestOf(path).find(">UTF-8</activeCodePage>"), std::string::npos) << ManifestOf(path);
  }
}

}  // namespace
