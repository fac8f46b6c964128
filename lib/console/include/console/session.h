#pragma once
// A program's console for one run: the real terminal (the console window on Windows) when
// standard input and output are one, otherwise a console without display or input
// (ConsoleIsInteractive() is false). What the program then asks of it is in console/console.h.
// It runs over the backend that the platform's backend library picks (console/backend_for_this_run.h).

#include <memory>

class ConsoleBackend;
class ScopedBackend;

class ConsoleSession {
 public:
  ConsoleSession();
  ~ConsoleSession();
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;

 private:
  std::unique_ptr<ConsoleBackend> backend_;
  std::unique_ptr<ScopedBackend> installed_;
};
