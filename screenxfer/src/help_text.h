/*
 * Holds the option summary as one compile-time string, joined from adjacent literals.
 */
#pragma once
// What "-help" prints, exactly.

#include <string_view>

inline constexpr std::string_view kHelpText =
    "\n\nOptions:\n\n"
    "\tsrceFile   -- source file for transfer\n"
    "\tdestFile   -- destination file for transfer\n\n"
    "\t-destFile XX   -- set destination file only\n"
    "\t-srceEntry ##  -- entry in source file to transfer\n"
    "\t-destEntry ##  -- entry in destination to write (0 appends)\n"
    "\t-capture       -- display dialog over current screen\n"
    "\t-mouseX ##     -- set mouse X position on dialog popup\n"
    "\t-mouseY ##     -- set mouse Y position on dialog popup\n"
    "\t-noAppend  -- no appending to destination file\n"
    "\t-help          -- display this information\n";

// An edit that changes the length must change this count too, or the build stops; one that keeps
// the length passes unnoticed.
static_assert(kHelpText.size() == 514);
