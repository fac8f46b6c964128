#pragma once
// One terminal type's terminfo entry, read through unibilium and freed with the object.

// unibilium's header declares its functions without C linkage for C++.
extern "C" {
#include <unibilium.h>
}

#include <memory>
#include <string>
#include <string_view>

#include "terminal_backend/terminfo_padding.h"

class TerminfoEntry {
 public:
  // The entry of a terminal type (TERM); Found() is false when terminfo has none.
  explicit TerminfoEntry(const char* term);

  bool Found() const { return entry_ != nullptr; }
  // False when the entry lacks the flag.
  bool Flag(unibi_boolean flag) const;
  // -1 when the entry lacks the number.
  int Number(unibi_numeric number) const;
  // Empty when the entry lacks the string.
  std::string_view String(unibi_string string) const;
  // A string to send to the terminal: the same without its padding.
  std::string Output(unibi_string string) const { return WithoutTerminfoPadding(String(string)); }

 private:
  struct Destroy {
    void operator()(unibi_term* entry) const { unibi_destroy(entry); }
  };
  std::unique_ptr<unibi_term, Destroy> entry_;
};
