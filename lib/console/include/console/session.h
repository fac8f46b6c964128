#pragma once
// A program's console for one run: the real terminal when standard input and output are
// terminals, otherwise a console without display or input (ConsoleIsInteractive() is false).

#include <memory>
#include <string_view>

#include "console/backend.h"

class ConsoleSession {
 public:
  ConsoleSession();
  ~ConsoleSession();
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;

 private:
  std::unique_ptr<ConsoleBackend> backend_;
  ScopedBackend installed_;
};

// When the program has a terminal that cannot show the dialogs: why, for a message; else empty.
std::string_view WhyNoDialogs();

// Gives the terminal back now (last picture shown, modes off, alternate screen left), so that
// what the program prints next stands in the user's shell. Harmless when repeated.
void LeaveTerminal();

// Hands the terminal to a child program (an editor) and takes it back afterwards, repainting.
void SuspendTerminal();
void ResumeTerminal();
