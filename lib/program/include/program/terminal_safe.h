#pragma once
// Text from outside (file names from the command line, above all) as it may be written to a
// terminal: a control character (C0, DEL, C1) or a byte that is not UTF-8 would act on the
// terminal instead of showing, so each of its bytes is written as \xNN.

#include <string>
#include <string_view>

std::string TerminalSafe(std::string_view text);
