#include "terminfo_keys.h"

#include <algorithm>

#include "terminfo_entry.h"

namespace {

struct Capability {
  unibi_string name;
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
    {unibi_key_up, PcKey::kUp},
    {unibi_key_down, PcKey::kDown},
    {unibi_key_left, PcKey::kLeft},
    {unibi_key_right, PcKey::kRight},
    {unibi_key_home, PcKey::kHome},
    {unibi_key_end, PcKey::kEnd},
    {unibi_key_ic, PcKey::kInsert},
    {unibi_key_dc, PcKey::kDelete},
    {unibi_key_ppage, PcKey::kPageUp},
    {unibi_key_npage, PcKey::kPageDown},
    {unibi_key_btab, PcKey::kTab, {.shift = true}},
    {unibi_key_enter, PcKey::kKeypadEnter},
    {unibi_key_beg, PcKey::kKeypad5},
    // VT220-style keyboards send Find and Select from the keys where a PC has Home and End.
    {unibi_key_find, PcKey::kHome},
    {unibi_key_select, PcKey::kEnd},
    {unibi_key_f1, PcKey::kF1},
    {unibi_key_f2, PcKey::kF2},
    {unibi_key_f3, PcKey::kF3},
    {unibi_key_f4, PcKey::kF4},
    {unibi_key_f5, PcKey::kF5},
    {unibi_key_f6, PcKey::kF6},
    {unibi_key_f7, PcKey::kF7},
    {unibi_key_f8, PcKey::kF8},
    {unibi_key_f9, PcKey::kF9},
    {unibi_key_f10, PcKey::kF10},
};

}  // namespace

TerminfoKeys TerminfoKeys::ForTerminal(const char* term) {
  TerminfoKeys keys;
  const TerminfoEntry entry(term);
  for (const Capability& capability : kCapabilities) {
    const std::string_view sequence = entry.String(capability.name);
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
