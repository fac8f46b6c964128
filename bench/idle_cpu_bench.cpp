// Processor time that the console uses while GetEvent waits for 5 seconds with no input, on a
// real pseudo-terminal (goal: under 0.5% of one core).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/pty_terminal.h"

namespace {

// User plus system time of a process, in seconds.
double ProcessorSeconds(pid_t process) {
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string line;
  std::getline(stat, line);
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int index = 3; fields >> field; ++index) {
    if (index == 14 || index == 15) ticks += std::stol(field);
    if (index == 15) break;
  }
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void IdleGetEvent(benchmark::State& state) {
  double share = 0;
  for (auto _ : state) {
    PtyTerminal::Options options;
    options.argv = {CONSOLE_PROBE};
    PtyTerminal terminal(options);
    if (!terminal.WaitForText("ready")) {
      state.SkipWithError("the probe did not start");
      return;
    }
    const double before = ProcessorSeconds(terminal.ProcessId());
    const auto start = std::chrono::steady_clock::now();
    terminal.WaitUntil([] { return false; }, std::chrono::seconds(5));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    share = (ProcessorSeconds(terminal.ProcessId()) - before) / wall;
    terminal.Send("q");
    terminal.WaitForExit(std::chrono::seconds(5));
  }
  state.counters["cpu_percent_of_core"] = share * 100.0;
}

BENCHMARK(IdleGetEvent)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
