#pragma once
// The escape sequences that terminfo names for the keys a PC keyboard has, for one terminal
// type. Built once at start from the entry's strings; looking a sequence up allocates nothing.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "console/us_keyboard.h"

// A key as terminfo names it: back-tab is Tab with Shift, the rest come without modifiers.
struct NamedKey {
  PcKey key;
  Modifiers modifiers;
};

// One string capability of a terminfo entry, by its short name ("kcuu1", "kf1").
struct KeyString {
  std::string_view capability;
  std::string_view sequence;
};

class TerminfoKeys {
 public:
  // No entries: the sequences that nearly every terminal sends are known without terminfo.
  TerminfoKeys() = default;
  // The keys among an entry's strings; capabilities that name no key here are passed over.
  static TerminfoKeys FromStrings(std::span<const KeyString> strings);

  std::optional<NamedKey> Find(std::string_view sequence) const;

 private:
  // Key strings are a few bytes; a longer one is no key this program needs.
  static constexpr std::size_t kLongest = 15;
  struct Entry {
    std::array<char, kLongest> bytes{};
    std::size_t length = 0;
    NamedKey key{PcKey::kEsc, {}};
  };
  static constexpr std::size_t kMostEntries = 32;

  void Add(std::string_view sequence, NamedKey key);

  std::array<Entry, kMostEntries> entries_{};
  std::size_t count_ = 0;
};
