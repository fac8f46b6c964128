// The terminal input path on a recorded session of keys and mouse motion: processor time per
// input byte and allocations per key in the decoder, router and input queue, and bytes written
// per input byte with the whole terminal backend under a waiting event loop.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"
#include "console/events.h"
#include "console/input_queue.h"
#include "console/mouse.h"
#include "terminal_backend/terminal_abilities.h"
#include "terminal_backend/terminal_backend.h"
#include "terminal_backend/terminal_event_router.h"
#include "terminal_backend/terminfo_key_strings.h"
#include "terminal_input/terminal_input.h"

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

// What xterm sends while someone fills in a form, one read per key or mouse report as they
// come when a person works: typing, cursor and modified keys, the pointer moving over the
// screen (all-motion SGR reports) and clicks.
std::vector<std::string> RecordedSession() {
  std::vector<std::string> reads;
  for (int round = 0; round < 20; ++round) {
    for (const char c : std::string_view("Sword of Dawn")) reads.emplace_back(1, c);
    for (const char* key : {"\x1b[B", "\x1b[A", "\x1b[C", "\x1b[D", "\x1b[13;5u", "\x7f", "\x1b[3~", "\x1b[1;5D",
                            "\x1bOP", "\x1b[27;5;13~"}) {
      reads.emplace_back(key);
    }
    for (int step = 1; step <= 40; ++step) {
      reads.push_back("\x1b[<35;" + std::to_string(1 + (step * 2 + round) % 80) + ";" +
                      std::to_string(1 + (step + round) % 25) + "M");
    }
    for (const char* report : {"\x1b[<0;20;7M", "\x1b[<0;20;7m", "\x1b[<2;30;9M", "\x1b[<2;30;9m"}) {
      reads.emplace_back(report);
    }
  }
  return reads;
}

std::size_t TotalBytes(const std::vector<std::string>& reads) {
  std::size_t total = 0;
  for (const std::string& read : reads) total += read.size();
  return total;
}

struct Console {
  KeyboardBuffer keyboard;
  MouseDriver mouse;
  // As the terminal backend hands each event on, on an 80x25 terminal.
  struct Sink : InputEventSink {
    TerminalEventRouter router;
    InputQueue queue;
    void Take(const InputEvent& event) override { QueueRoutedEvent(router.Route(event, CtrlC::kKey), queue); }
  } sink;
  TerminalInputDecoder decoder{ReadTerminfoKeys("xterm-256color"), 0x7F};
  void Feed(std::string_view bytes, std::int64_t nowMs) { decoder.Feed(bytes, nowMs, sink); }
  void Release() { sink.queue.Release(keyboard, mouse); }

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
  const std::vector<std::string> session = RecordedSession();
  Console console;
  std::size_t keys = 0;
  std::size_t allocated = 0;
  std::int64_t nowMs = 0;
  for (auto _ : state) {
    for (const std::string& read : session) {
      const std::size_t before = allocations;
      console.Feed(read, ++nowMs);
      keys += console.TakeAll();
      allocated += allocations - before;
    }
  }
  const double inputBytes = static_cast<double>(state.iterations() * TotalBytes(session));
  state.SetBytesProcessed(static_cast<std::int64_t>(inputBytes));
  state.counters["ns_per_input_byte"] =
      benchmark::Counter(inputBytes, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["keys_per_session"] = static_cast<double>(keys) / static_cast<double>(state.iterations());
  state.counters["allocations_per_key"] = static_cast<double>(allocated) / static_cast<double>(keys);
}

// Whether the program has input to take: what the event loop would not wait for.
bool InputToTake(ConsoleBackend& console) {
  return !console.Input().Empty() || !console.Keyboard().Empty() || console.Mouse().EventsPending();
}

// The whole backend: each read through a pipe, a dialog-like loop of GetEvent with the pointer
// shown that takes it, and the picture shown before the next read as the loop's wait would;
// every byte the backend writes is counted in a memory file.
void SessionOnTerminalBackend(benchmark::State& state) {
  setenv("TERM", "xterm-256color", 1);
  const std::vector<std::string> session = RecordedSession();
  int input[2];
  if (pipe(input) != 0) {
    state.SkipWithError("no pipe");
    return;
  }
  const int output = memfd_create("terminal-output", 0);
  std::size_t written = 0;
  {
    TerminalBackend terminal(input[0], output, ReadTerminalAbilities("xterm-256color", nullptr, true));
    ScopedBackend installed(terminal);
    InitMouse();
    ShowMouse();
    terminal.Present();
    for (auto _ : state) {
      const off_t before = lseek(output, 0, SEEK_END);
      for (const std::string& read : session) {
        if (write(input[1], read.data(), read.size()) != static_cast<ssize_t>(read.size())) {
          state.SkipWithError("short write");
          break;
        }
        terminal.PumpInput();
        while (InputToTake(terminal)) {
          MouseAction action = 0;
          KeyCode key = 0;
          GetEvent(action, key, 0, false);
          if (mouse_action::IsHeld(action)) break;  // a held button is no input to wait out
        }
        terminal.Present();
      }
      written += static_cast<std::size_t>(lseek(output, 0, SEEK_END) - before);
    }
  }
  close(input[0]);
  close(input[1]);
  close(output);
  const double inputBytes = static_cast<double>(state.iterations() * TotalBytes(session));
  state.SetBytesProcessed(static_cast<std::int64_t>(inputBytes));
  state.counters["written_per_input_byte"] = static_cast<double>(written) / inputBytes;
}

BENCHMARK(DecodeSession);
BENCHMARK(SessionOnTerminalBackend)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
