// The entry list on a screen file of 30,000 entries against one of 30: the time of End and of
// Page down (one pass each: the ten names read from the file, the canvas copied to the screen),
// and the bytes read from the file for each (read_bytes_per_key, from the kernel's count of the
// process's reads). Nothing should grow with the file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "console/headless_backend.h"
#include "console/mouse.h"
#include "entry_list.h"
#include "fresh_input.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"

namespace {

constexpr std::uint16_t kEsc = 0x011B;
constexpr std::uint16_t kEnd = 0x4F00;
constexpr std::uint16_t kPageDown = 0x5100;
constexpr int kKeysPerRun = 200;

ScratchFolder& Folder() {
  static ScratchFolder folder;
  return folder;
}

// A screen file of that many named entries, written once.
std::string ScreenFileOf(int entries) {
  std::string file = Folder() / ("entries-" + std::to_string(entries) + ".dat");
  static std::vector<int> written;
  if (std::ranges::find(written, entries) == written.end()) {
    WriteScreenFile(file, NumberedRecords(entries));
    written.push_back(entries);
  }
  return file;
}

// The bytes this process has read so far, through any read call ("rchar" in /proc/self/io).
std::int64_t BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string field;
  std::int64_t value = 0;
  while (io >> field >> value) {
    if (field == "rchar:") return value;
  }
  return 0;
}

// One dialog per iteration, given kKeysPerRun presses of the key and then Esc; the time is per key.
void RunKeys(benchmark::State& state, std::uint16_t word) {
  const std::string file = ScreenFileOf(static_cast<int>(state.range(0)));
  ScreenBuffer canvas{};
  // Reading the count is a read too: what one adds is left out.
  const std::int64_t probe = BytesReadSoFar();
  const std::int64_t countsOwnRead = BytesReadSoFar() - probe;
  std::int64_t bytesRead = 0;
  for (auto _ : state) {
    HeadlessBackend console;
    ScopedBackend installed(console);
    InitMouse();
    ShowMouse();
    console.Wait(kFreshInputAfterMs);  // keys before it would be taken for the dialog before
    for (int i = 0; i < kKeysPerRun; ++i) console.Key(word);
    console.Key(kEsc);
    const std::int64_t before = BytesReadSoFar();
    benchmark::DoNotOptimize(GetListEntry(canvas, file, "Select Source Entry", false, true));
    bytesRead += BytesReadSoFar() - before - countsOwnRead;
  }
  state.SetItemsProcessed(state.iterations() * kKeysPerRun);
  state.counters["per_key"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kKeysPerRun),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
  // Each key is followed by one pass, and the first picture is one pass too.
  state.counters["read_bytes_per_key"] =
      static_cast<double>(bytesRead) / static_cast<double>(state.iterations() * (kKeysPerRun + 1));
}

void EntryListEnd(benchmark::State& state) { RunKeys(state, kEnd); }
void EntryListPageDown(benchmark::State& state) { RunKeys(state, kPageDown); }

}  // namespace

BENCHMARK(EntryListEnd)->Arg(30)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(EntryListPageDown)->Arg(30)->Arg(30000)->Unit(benchmark::kMillisecond);
