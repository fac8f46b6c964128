#pragma once
// libtermkey 0.22 reads far outside its tables for some CSI sequences a terminal (or a line
// noise) can send, and so crashes or takes garbage for a key:
// - a private marker (0x3C-0x3F) or an intermediate byte (0x20-0x2F) with a cursor-key final
//   (A-F, H, P-S, Z), as in "\e[(A" or "\e[?A";
// - an extended key without its code, "\e[;5u";
// - a number so long that it overflows;
// - an old-style mouse report ("\e[M" and three raw bytes), whose end libtermkey loses track
//   of when the raw bytes are late; the programs ask for SGR reports, which terminals send
//   instead;
// - a sequence longer than any terminal sends, which libtermkey loses count of when it spans
//   several reads: the guard ends it with a final byte of its own.
// The guard rewrites the final byte of such a sequence to one that libtermkey reports as an
// unknown sequence, which gives no key. Where a sequence starts depends on how libtermkey splits
// the bytes before it (control strings, old-style mouse reports, UTF-8), so the guard does not
// follow that: every "\e[" and every 0x9B byte may open a sequence, and each runs, as in
// libtermkey, to the first byte of 0x40-0x7F.

#include <string>
#include <vector>

class CsiGuard {
 public:
  // Rewrites the bytes (and ends an overlong sequence); a sequence may go on in the next call.
  void Filter(std::string& bytes);
  // libtermkey gave up a waiting sequence: the next byte starts afresh.
  void Reset();

 private:
  // What is known of one sequence that may be open.
  struct Sequence {
    bool atStart = true;
    bool marked = false;  // a private marker or an intermediate byte
    int parameters = 0;  // as libtermkey counts them: separators, and a last one with digits
    bool parameterHasDigit = false;
    bool inFirstParameter = true;
    bool firstParameterHasDigit = false;
    int parameterDigits = 0;
    bool numberTooLong = false;
    bool operator==(const Sequence&) const = default;
  };
  static bool Harmful(const Sequence& sequence, char final);
  static void Take(Sequence& sequence, unsigned char byte);
  void Open();

  std::vector<Sequence> open_;  // distinct states only, so it stays small
  int openBytes_ = 0;           // taken since the oldest open sequence began
  bool afterEscape_ = false;
};
