#pragma once
// The programs' UTF-8 paths as the UTF-16 that Windows' wide calls take, and back.

#include <string>
#include <string_view>

// Bytes that are no UTF-8 become U+FFFD (wide_text.h). An absolute path too long for the
// classic limit (MAX_PATH) gets the \\?\ prefix that lifts it, once made whole by the system:
// under that prefix no "." or ".." or "/" is read for the system any more.
std::wstring WidePath(const std::string& utf8);

// Without the \\?\ prefix, which the programs never show.
std::string Utf8Path(std::wstring_view wide);
