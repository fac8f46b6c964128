#pragma once
// The backend of a ConsoleSession: the display that standard input and output are, when they
// are one that the platform's backend can drive, else a console without display or input. The
// platform's backend library defines it.

#include <memory>

class ConsoleBackend;

std::unique_ptr<ConsoleBackend> BackendForThisRun();
