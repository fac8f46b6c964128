/*
 * Both functions look only at the first character: =1 becomes '=1 and comes back as =1.
 */
#include "csv_guard.h"

#include <string>
#include <string_view>

namespace {

constexpr char kGuard = '\'';
constexpr std::string_view kFormulaStarts = "=+-@\t\r'";

}  // namespace

std::string GuardedText(std::string_view text) {
  // The empty test comes first because front() needs a character.
  if (text.empty() || kFormulaStarts.find(text.front()) == std::string_view::npos) return std::string(text);
  std::string guarded(1, kGuard);
  guarded += text;
  return guarded;
}

std::string_view UnguardedText(std::string_view text) {
  if (text.starts_with(kGuard)) text.remove_prefix(1);
  return text;
}
