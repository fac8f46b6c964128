/*
 * Holds the usage summary as one compile-time text: first the forms of the commands, then what
 * they do. It has no link to the code that reads the arguments, so a change to a command's form
 * has to be repeated here by hand.
 */
#pragma once
// What "-help" prints.

#include <string_view>

// The adjacent literals join into one, so each line needs its own \n. Being inline, the constant
// can be included from several source files without a duplicate definition.
inline constexpr std::string_view kHelpText =
    "Usage:\n"
    "  screenart list FILE\n"
    "  screenart text FILE\n"
    "  screenart export FILE ENTRY OUT\n"
    "  screenart import FILE ENTRY IN [-name NAME]\n"
    "  screenart rename FILE ENTRY NAME\n"
    "  screenart remove FILE ENTRY\n"
    "  screenart move FILE FROM TO\n"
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
    "  rename   gives entry ENTRY the name NAME (at most 30 characters)\n"
    "  remove   takes entry ENTRY out; the entries after it move up\n"
    "  move     puts entry FROM in at TO; the entries between shift by one\n"
    "  -name NAME  the imported entry's name (else the SAUCE title, else the name the\n"
    "              entry had); at most 30 characters are kept\n";
