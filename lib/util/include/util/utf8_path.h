#pragma once
// The programs hold names as UTF-8. A narrow name given to std::filesystem or a file stream is
// read in the system's own encoding, which on Windows is its ANSI code page: these go between
// names and paths through UTF-8 alone (elsewhere byte for byte, whatever the bytes).

#include <filesystem>
#include <string>
#include <string_view>

std::filesystem::path PathOfUtf8(std::string_view name);
std::string Utf8OfPath(const std::filesystem::path& path);
