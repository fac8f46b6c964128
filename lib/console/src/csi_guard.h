#pragma once
// libtermkey 0.22 reads far outside its tables for a CSI sequence with a private marker
// (0x3C-0x3F) or an intermediate byte (0x20-0x2F) and a cursor-key final byte (A-F, H, P-S, Z),
// as in "\e[(A" or "\e[?A", and before its table of control keys for an extended key without
// its code ("\e[;5u") or with a number so long that it overflows: the program would crash on such bytes, or take garbage for a key. The
// guard rewrites that final byte to one that libtermkey reports as an unknown sequence, which
// gives no key. It follows the bytes as libtermkey splits them: UTF-8
// characters, Esc prefixes, CSI sequences opened by "\e[" or by a lone 0x9B, and the three raw
// bytes that follow a mouse report in the old X10 form ("\e[M" with fewer than three parameters).

#include <cstdint>
#include <string>

class CsiGuard {
 public:
  // Rewrites the bytes in place; a sequence may be continued by the next call.
  void Filter(std::string& bytes);
  // libtermkey gave up a waiting sequence: the next byte starts a new one.
  void Reset() { state_ = State::kGround; }

 private:
  // kCsiMarked: the sequence has a private marker or an intermediate byte.
  // kMouseBytes: the raw bytes of an X10 mouse report.
  enum class State { kGround, kEscape, kCsiStart, kCsi, kCsiMarked, kMouseBytes };
  void Step(char& byte);
  void StartCsi();

  State state_ = State::kGround;
  bool inFirstParameter_ = false;
  bool firstParameterHasDigit_ = false;
  int parameters_ = 0;  // complete ones, as libtermkey counts them
  bool parameterHasDigit_ = false;
  int parameterDigits_ = 0;
  bool parameterTooLong_ = false;
  int mouseBytesLeft_ = 0;
  int utf8Continuations_ = 0;
};
