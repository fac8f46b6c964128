// The terminal input path on a recorded session of keys and mouse motion: processor time per
// input byte and allocations per key in the decoder alone, and bytes written per input byte
// with the whole terminal backend under a waiting event loop. The same source builds against
// the libtermkey decoder of earlier revisions, so that both can be measured side by side.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "console/backend.h"
#include "console/events.h"
#include "console/mouse.h"
#include "console/terminal_backend.h"
#include "console/terminal_input.h"

#if __has_include("console/input_queue.h")
#define DECODER_WITH_QUEUE 1
#include "console/input_queue.h"
#endif

namespace {

std::size_t allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

// What xterm sends while someone fills in a form: typing, cursor and modified keys, the
// pointer moving over the screen (all-motion SGR reports) and clicks.
std::string RecordedSession() {
  std::string session;
  for (int round = 0; round < 20; ++round) {
    session += "Sword of Dawn";
    session += "\x1b[B\x1b[A\x1b[C\x1b[D\x1b[13;5u\x7f\x1b[3~\x1b[1;5D\x1bOP\x1b[27;5;13~";
    for (int step = 1; step <= 40; ++step) {
      session += "\x1b[<35;" + std::to_string(1 + (step * 2 + round) % 80) + ";" + std::to_string(1 + (step + round) % 25) + "M";
    }
    session += "\x1b[<0;20;7M\x1b[<0;20;7m\x1b[<2;30;9M\x1b[<2;30;9m";
  }
  return session;
}

// Reads as a terminal's arrive: a few dozen bytes at a time.
constexpr std::size_t kReadBytes = 48;

struct Console {
  KeyboardBuffer keyboard;
  MouseDriver mouse;
#ifdef DECODER_WITH_QUEUE
  struct Sink : InputEventSink {
    InputQueue queue;
    void Take(const InputEvent& event) override { queue.Push(event); }
  } sink;
  TerminalInputDecoder decoder{TerminfoKeys::ForTerminal("xterm-256color"), 0x7F};
  void Feed(std::string_view bytes, std::int64_t nowMs) { decoder.Feed(bytes, nowMs, sink); }
  void Release() { sink.queue.Release(keyboard, mouse); }
#else
  TerminalInputDecoder decoder{"xterm-256color", 0x7F};
  void Feed(std::string_view bytes, std::int64_t) { decoder.Feed(bytes, keyboard, mouse); }
  void Release() {}
#endif

  Console() { Call(0x00); }
  MouseRegisters Call(std::uint16_t function, std::uint16_t bx = 0) {
    MouseRegisters r{function, bx};
    mouse.Call(r);
    return r;
  }
  // Takes everything as a dialog would: keys, counts, position and motion, until nothing is left.
  std::size_t TakeAll() {
    std::size_t keys = 0;
    for (;;) {
      Release();
      if (keyboard.Empty() && !mouse.EventsPending()) return keys;
      for (; !keyboard.Empty(); ++keys) keyboard.Pop();
      for (const std::uint16_t function : {0x05, 0x06}) {
        Call(function, 0);
        Call(function, 1);
      }
      Call(0x03);
      Call(0x0B);
    }
  }
};

void DecodeSession(benchmark::State& state) {
  const std::string session = RecordedSession();
  Console console;
  std::size_t keys = 0;
  std::size_t allocated = 0;
  std::int64_t nowMs = 0;
  for (auto _ : state) {
    const std::size_t before = allocations;
    for (std::size_t at = 0; at < session.size(); at += kReadBytes) {
      console.Feed(std::string_view(session).substr(at, kReadBytes), ++nowMs);
      keys += console.TakeAll();
    }
    allocated += allocations - before;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * session.size()));
  state.counters["ns_per_input_byte"] = benchmark::Counter(
      static_cast<double>(state.iterations() * session.size()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["keys_per_session"] = static_cast<double>(keys) / static_cast<double>(state.iterations());
  state.counters["allocations_per_key"] = static_cast<double>(allocated) / static_cast<double>(keys);
}

// The whole backend: the session through a pipe, a dialog-like loop of GetEvent with the pointer
// shown, and every byte the backend writes counted in a memory file.
void SessionOnTerminalBackend(benchmark::State& state) {
  setenv("TERM", "xterm-256color", 1);
  const std::string session = RecordedSession() + "q";
  int input[2];
  if (pipe(input) != 0) {
    state.SkipWithError("no pipe");
    return;
  }
  fcntl(input[1], F_SETPIPE_SZ, 1 << 20);
  const int output = memfd_create("terminal-output", 0);
  std::size_t written = 0;
  {
    TerminalBackend terminal(input[0], output);
    ScopedBackend installed(terminal);
    InitMouse();
    ShowMouse();
    terminal.Present();
    for (auto _ : state) {
      const off_t before = lseek(output, 0, SEEK_END);
      if (write(input[1], session.data(), session.size()) != static_cast<ssize_t>(session.size())) {
        state.SkipWithError("short write");
        break;
      }
      MouseAction action = 0;
      KeyCode key = 0;
      do {
        GetEvent(action, key, 0, false);
      } while (key != 'q');
      written += static_cast<std::size_t>(lseek(output, 0, SEEK_END) - before);
    }
  }
  close(input[0]);
  close(input[1]);
  close(output);
  const double inputBytes = static_cast<double>(state.iterations() * session.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(inputBytes));
  state.counters["written_per_input_byte"] = static_cast<double>(written) / inputBytes;
}

BENCHMARK(DecodeSession);
BENCHMARK(SessionOnTerminalBackend)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
