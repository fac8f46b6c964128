#pragma once
// screenart text FILE: every entry of a screen file as text (screen_text.h), for reading and for
// git's diffs (as a textconv filter).

#include <string>

#include "art_commands.h"

void WriteScreenFileText(const std::string& screenFile, CommandStreams streams);
