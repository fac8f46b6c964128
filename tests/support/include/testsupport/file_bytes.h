#pragma once
// Whole files as bytes.

#include <cstdint>
#include <string>
#include <vector>

std::vector<std::uint8_t> ReadBytes(const std::string& file);
// The file replaced by these bytes (made when missing).
void WriteBytes(const std::string& file, const std::vector<std::uint8_t>& bytes);
