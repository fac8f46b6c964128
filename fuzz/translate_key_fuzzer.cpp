// Every keyboard word gives a key code of the scheme's ranges, the same one every time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "console/key_codes.h"

namespace {

bool InScheme(KeyCode code) {
  return (code >= 0 && code <= 255) || key::IsPasted(code) || code == 309 || (code >= 408 && code <= 499) ||
         (code >= 545 && code <= 590) || (code >= 600 && code <= 613 && code != 605) || (code >= 621 && code <= 637) ||
         (code >= 701 && code <= 740);
}

void Check(std::uint16_t word) {
  const KeyCode code = TranslateKey(word);
  if (!InScheme(code) || TranslateKey(word) != code) std::abort();
  // A word outside the table keeps its character; so does every word below the cursor keys whose
  // character is printable (the table's groups there carry control codes, 0 or DEL for
  // Ctrl+Backspace).
  const unsigned character = word & 0xFF;
  if (code > 255 && character > 0x30 && character < 0x7F && (word >> 8) < 0x47) std::abort();
  // A pasted character comes on a scan code no key has, and only it gives a pasted code.
  const unsigned scan = word >> 8;
  const bool pasted = scan == kPastedScanCode && character >= 0x20;
  if (pasted != key::IsPasted(code)) std::abort();
  if (pasted && code != key::kPastedBase + static_cast<KeyCode>(character)) std::abort();
  // No listed word has scan code 0 or one above 0x84.
  if (!pasted && (scan == 0 || scan > 0x84) && code != static_cast<KeyCode>(character)) std::abort();
}

// Every word once, whatever the inputs reach.
bool CheckEveryWord() {
  for (std::uint32_t word = 0; word <= 0xFFFF; ++word) Check(static_cast<std::uint16_t>(word));
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool everyWordChecked = CheckEveryWord();
  static_cast<void>(everyWordChecked);
  for (std::size_t i = 0; i + 1 < size; i += 2) Check(static_cast<std::uint16_t>(data[i] << 8 | data[i + 1]));
  return 0;
}
