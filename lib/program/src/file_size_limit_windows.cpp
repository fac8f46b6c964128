#include "program/file_size_limit.h"

// Nothing to set up: no signal ends the program there.
void FailWritesPastFileSizeLimit() {}
