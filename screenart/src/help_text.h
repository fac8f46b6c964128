#pragma once
// What "-help" prints.

#include <string_view>

inline constexpr std::string_view kHelpText =
    "Usage:\n"
    "  screenart list FILE\n"
    "  screenart text FILE\n"
    "  screenart export FILE ENTRY OUT\n"
    "  screenart import FILE ENTRY IN [-name NAME]\n"
    "  screenart -help | --version\n"
    "\n"
    "Moves the 80x20 pictures of screen file entries to and from ANSI-art files.\n"
    "\n"
    "  list     one line per entry of FILE: its number, a tab, its name\n"
    "  text     every entry of FILE as text: its name, 20 lines of characters,\n"
    "           20 lines of colours (foreground and background digits), other bytes\n"
    "  export   writes entry ENTRY (from 1) to OUT, a .ans, .bin, .xb or .png file\n"
    "  import   reads IN, a .ans, .bin or .xb file, into entry ENTRY of FILE;\n"
    "           0 or a number past the last entry appends\n"
    "  -name NAME  the imported entry's name (else the SAUCE title, else the name the\n"
    "              entry had); at most 30 characters are kept\n";
