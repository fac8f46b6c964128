/*
 * Switches the three standard streams to binary, so that the C runtime doesn't translate between
 * "\n" and "\r\n".
 */
#include "program/standard_stream_bytes.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <initializer_list>

void KeepStandardStreamBytes() {
  for (std::FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
}
