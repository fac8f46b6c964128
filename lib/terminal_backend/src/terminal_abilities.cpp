#include "terminal_backend/terminal_abilities.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <string_view>

#include "terminfo_entry.h"

namespace {

bool AsksForTrueColour(const char* colourTerm) {
  return colourTerm != nullptr && (std::strcmp(colourTerm, "truecolor") == 0 || std::strcmp(colourTerm, "24bit") == 0);
}

// The Linux console takes true-colour sequences but shows them in its 16 colours, badly matched.
bool LinuxConsole(std::string_view term) { return term == "linux" || term.starts_with("linux-"); }

}  // namespace

TerminalAbilities ReadTerminalAbilities(const char* term, const char* colourTerm, bool utf8Locale) {
  TerminalAbilities abilities;
  if (term == nullptr || *term == '\0') {
    abilities.refusal = "this terminal cannot show the dialogs (TERM is not set)";
    return abilities;
  }
  const TerminfoEntry entry(term);
  abilities.hasColours = !entry.Found() || entry.Number(unibi_max_colors) >= 8;
  if (entry.Found() && entry.String(unibi_cursor_address).empty()) {
    abilities.refusal = std::string("this terminal cannot show the dialogs (TERM=") + term + ")";
    return abilities;
  }
  if (AsksForTrueColour(colourTerm) && !LinuxConsole(term)) {
    abilities.colours = ColourMode::kTrueColour;
  } else if (entry.Found() && entry.Number(unibi_max_colors) < 16) {
    abilities.colours = ColourMode::kEightColours;
  }
  if (!utf8Locale) {
    const std::string smacs = entry.Output(unibi_enter_alt_charset_mode);
    const std::string rmacs = entry.Output(unibi_exit_alt_charset_mode);
    const std::string enacs = entry.Output(unibi_ena_acs);
    abilities.glyphs =
        TerminalGlyphs::Ascii({.acsc = entry.String(unibi_acs_chars), .smacs = smacs, .rmacs = rmacs, .enacs = enacs});
  }
  return abilities;
}

bool LocaleIsUtf8() {
  // The locale that setlocale(LC_ALL, "") would choose, asked without changing the program's own:
  // the programs' byte handling (toupper and the like) stays that of the C locale.
  const locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) return false;
  const std::string_view codeset = nl_langinfo_l(CODESET, user);
  const bool utf8 = codeset == "UTF-8" || codeset == "utf8";
  freelocale(user);
  return utf8;
}
