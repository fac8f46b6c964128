// The entry list on a screen file of 30,000 entries against one of 30: the time of End and of
// Page down (one pass each: the ten names read from the file, the canvas copied to the screen).
// Nothing should grow with the file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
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

// One dialog per iteration, given kKeysPerRun presses of the key and then Esc; the time is per key.
void RunKeys(benchmark::State& state, std::uint16_t word) {
  const std::string file = ScreenFileOf(static_cast<int>(state.range(0)));
  ScreenBuffer canvas{};
  for (auto _ : state) {
    HeadlessBackend console;
    ScopedBackend installed(console);
    InitMouse();
    ShowMouse();
    console.Wait(kFreshInputAfterMs);  // keys before it would be taken for the dialog before
    for (int i = 0; i < kKeysPerRun; ++i) console.Key(word);
    console.Key(kEsc);
    benchmark::DoNotOptimize(GetListEntry(canvas, file, "Select Source Entry", false, true));
  }
  state.SetItemsProcessed(state.iterations() * kKeysPerRun);
  state.counters["per_key"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kKeysPerRun),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

void EntryListEnd(benchmark::State& state) { RunKeys(state, kEnd); }
void EntryListPageDown(benchmark::State& state) { RunKeys(state, kPageDown); }

}  // namespace

BENCHMARK(EntryListEnd)->Arg(30)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(EntryListPageDown)->Arg(30)->Arg(30000)->Unit(benchmark::kMillisecond);
