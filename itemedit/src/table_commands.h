#pragma once
// -export, -import and -text: the whole item file as a table, without the form. Messages go to
// err as "itemedit: ..."; the result is the exit status (0 done, 1 failed).

#include <ostream>

#include "options.h"

int RunTableCommand(const TableCommand& command, std::ostream& out, std::ostream& err);
