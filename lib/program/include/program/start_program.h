#pragma once
// What every program does first, before any of its work can write a file or a stream: a write
// past the file size limit fails (and is undone) instead of ending the program halfway, the
// standard streams carry bytes as they are, and the arguments after the program's name come in
// UTF-8.

#include <string>
#include <vector>

std::vector<std::string> StartProgram(int argc, char** argv);
