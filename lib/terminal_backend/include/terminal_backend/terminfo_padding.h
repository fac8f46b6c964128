#pragma once
// Terminfo's padding in a string to send: "$<" a delay in milliseconds (with a tenth, "*" and "/"
// as it may have) ">" is a pause for the terminal, never text. The delays are left out: today's
// terminals need none.

#include <string>
#include <string_view>

std::string WithoutTerminfoPadding(std::string_view capability);
