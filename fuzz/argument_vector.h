#pragma once
// Fuzz input as a program's arguments: split on zero bytes, each argument in an allocation of
// its own size and the list in one of exactly its length, so that the sanitizers see any read
// past an argument or past the last one. And the decimal reading the options promise, worked
// out independently of the programs' own.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

class ArgumentVector {
 public:
  ArgumentVector(const std::uint8_t* data, std::size_t size);
  std::span<const std::string_view> Arguments() const { return {views_.get(), count_}; }

 private:
  std::size_t count_ = 0;
  std::unique_ptr<std::unique_ptr<char[]>[]> storage_;
  std::unique_ptr<std::string_view[]> views_;
};

// Optional white space, an optional sign, decimal digits up to the first other character: the
// low 16 bits of that number (0 without digits).
std::int16_t LowSixteenBitsOfDecimal(std::string_view text);

// Folds a to z only.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Whether the argument is one of the forms, as they stand or folding a to z.
bool Is(std::string_view argument, std::initializer_list<std::string_view> forms);
bool IsIgnoringCase(std::string_view argument, std::initializer_list<std::string_view> forms);

// Files "exist" by the length of their name, so that both kinds of dashed name turn up.
inline bool ExistsWhenEven(std::string_view name) { return name.size() % 2 == 0; }
