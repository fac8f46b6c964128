// Every keyboard word gives a key code of the scheme's ranges, the same one every time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "console/key_codes.h"

namespace {

bool InScheme(KeyCode code) {
  return (code >= 0 && code <= 255) || code == 309 || (code >= 408 && code <= 499) ||
         (code >= 545 && code <= 590) || (code >= 600 && code <= 613 && code != 605) ||
         (code >= 621 && code <= 637) || (code >= 701 && code <= 740);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    const auto word = static_cast<std::uint16_t>(data[i] << 8 | data[i + 1]);
    const KeyCode code = TranslateKey(word);
    if (!InScheme(code) || TranslateKey(word) != code) std::abort();
    // No listed word has scan code 0 or one above 0x84: those keep their character.
    const int scan = word >> 8;
    if ((scan == 0 || scan > 0x84) && code != (word & 0xFF)) std::abort();
  }
  return 0;
}
