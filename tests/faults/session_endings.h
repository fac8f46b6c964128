#pragma once
// The signals that end a session from outside: the terminal closed, the session ended, Ctrl+C.

#include <csignal>
#include <ostream>

struct Ending {
  const char* name;
  int signalNumber;
};

inline const Ending kEndings[] = {{"Sigterm", SIGTERM}, {"Sighup", SIGHUP}, {"Sigint", SIGINT}};

inline void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }
