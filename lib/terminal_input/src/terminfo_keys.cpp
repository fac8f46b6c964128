#include "terminal_input/terminfo_keys.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace {

struct Capability {
  std::string_view name;
  PcKey key;
  Modifiers modifiers = {};
};

// Only unmodified keys: terminfo's shifted and modified variants (kLFT, F13-F63) would hide the
// modifiers that the CSI parameters carry. key_backspace is left out because the erase
// character, not terminfo, tells Backspace from Ctrl+Backspace; key_mouse because mouse reports
// are decoded by their form; the keypad's keys (ka1, kb2, ...) because they are the application
// keypad's strings, which the keypad is never put into (a terminal that sends them anyway types
// digits through the SS3 table).
constexpr Capability kCapabilities[] = {
    {"kcuu1", PcKey::kUp},
    {"kcud1", PcKey::kDown},
    {"kcub1", PcKey::kLeft},
    {"kcuf1", PcKey::kRight},
    {"khome", PcKey::kHome},
    {"kend", PcKey::kEnd},
    {"kich1", PcKey::kInsert},
    {"kdch1", PcKey::kDelete},
    {"kpp", PcKey::kPageUp},
    {"knp", PcKey::kPageDown},
    {"kcbt", PcKey::kTab, {.shift = true}},
    {"kent", PcKey::kKeypadEnter},
    {"kbeg", PcKey::kKeypad5},
    // VT220-style keyboards send Find and Select from the keys where a PC has Home and End.
    {"kfnd", PcKey::kHome},
    {"kslt", PcKey::kEnd},
    {"kf1", PcKey::kF1},
    {"kf2", PcKey::kF2},
    {"kf3", PcKey::kF3},
    {"kf4", PcKey::kF4},
    {"kf5", PcKey::kF5},
    {"kf6", PcKey::kF6},
    {"kf7", PcKey::kF7},
    {"kf8", PcKey::kF8},
    {"kf9", PcKey::kF9},
    {"kf10", PcKey::kF10},
};

}  // namespace

TerminfoKeys TerminfoKeys::FromStrings(std::span<const KeyString> strings) {
  TerminfoKeys keys;
  // In the table's order, whatever the entry's: where two keys share a string, the first is found.
  for (const Capability& capability : kCapabilities) {
    const auto string = std::ranges::find(strings, capability.name, &KeyString::capability);
    if (string == strings.end()) continue;
    const std::string_view sequence = string->sequence;
    // Single bytes are control characters, which the decoder reads for what they are.
    if (sequence.size() > 1 && sequence[0] == '\x1b') keys.Add(sequence, {capability.key, capability.modifiers});
  }
  return keys;
}

void TerminfoKeys::Add(std::string_view sequence, NamedKey key) {
  if (sequence.size() > kLongest || count_ == kMostEntries) return;
  Entry& entry = entries_[count_++];
  std::copy(sequence.begin(), sequence.end(), entry.bytes.begin());
  entry.length = sequence.size();
  entry.key = key;
}

std::optional<NamedKey> TerminfoKeys::Find(std::string_view sequence) const {
  for (std::size_t i = 0; i < count_; ++i) {
    const Entry& entry = entries_[i];
    if (std::string_view(entry.bytes.data(), entry.length) == sequence) return entry.key;
  }
  return std::nullopt;
}
