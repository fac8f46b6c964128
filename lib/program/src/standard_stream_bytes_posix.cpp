#include "program/standard_stream_bytes.h"

// Nothing to set up: POSIX streams translate nothing.
void KeepStandardStreamBytes() {}
