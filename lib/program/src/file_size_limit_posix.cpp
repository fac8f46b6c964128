/*
 * Ignores SIGXFSZ, so that a write past the limit fails with EFBIG instead of ending the program.
 */
#include "program/file_size_limit.h"

#include <csignal>

void FailWritesPastFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }
