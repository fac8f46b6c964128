#pragma once
// libtermkey 0.22 reads far outside its tables for a CSI sequence with a private marker
// (0x3C-0x3F) or an intermediate byte (0x20-0x2F) and a cursor-key final byte (A-F, H, P-S, Z),
// as in "\e[(A" or "\e[?A", and before its table of control keys for an extended key without
// its code ("\e[;5u") or with a number so long that it overflows: the program would crash on such bytes, or take garbage for a key. The
// guard rewrites that final byte to one that libtermkey reports as an unknown sequence, which
// gives no key. It follows the bytes as libtermkey splits them: UTF-8
// characters, Esc prefixes, CSI sequences opened by "\e[" or by a lone 0x9B, the three raw bytes
// that follow a mouse report in the old X10 form ("\e[M" with fewer than three parameters), and
// control strings ("\e]", "\eP", 0x9D, 0x90) up to their terminator (0x9C or "\e\\").

#include <cstdint>
#include <string>

class CsiGuard {
 public:
  // Rewrites the bytes in place; a sequence may be continued by the next call.
  void Filter(std::string& bytes);
  // libtermkey gave up a waiting sequence: the next byte starts a new one.
  void Reset();

 private:
  // One way of splitting the bytes. libtermkey takes a control string as one unit once its
  // terminator arrives, but gives one up that never ends and then reads what was in it: the
  // guard follows both ways and rewrites what either finds harmful.
  class Reading {
   public:
    explicit Reading(bool followStrings) : followStrings_(followStrings) {}
    // Takes the next byte; true when it is a final byte that libtermkey must not see.
    bool Harmful(char byte);
    // The byte just taken was rewritten to a harmless final: where it ended an old-style mouse
    // report, libtermkey now takes no raw bytes after it.
    void Rewritten() {
      if (state_ == State::kMouseBytes && mouseBytesLeft_ == kMouseBytes) state_ = State::kGround;
    }
    void Reset() { *this = Reading(followStrings_); }

   private:
    // kCsiMarked: the sequence has a private marker or an intermediate byte. kMouseBytes: the
    // raw bytes of an X10 mouse report. kString: inside a control string; kStringEscape: an Esc
    // there, which may begin its terminator.
    enum class State { kGround, kEscape, kCsiStart, kCsi, kCsiMarked, kMouseBytes, kString, kStringEscape };
    void StartCsi();

    static constexpr int kMouseBytes = 3;

    bool followStrings_;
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

  Reading withStrings_{true};
  Reading withoutStrings_{false};
};
