// What one pass of the item form costs: processor time and the bytes it writes to the terminal,
// for a NEXT step (save of a changed record, load, rebuild) with the save all or nothing as the
// editor does it (journal, record and folder flushed) and as a plain write without any flush, for a pointer move
// (rebuild only), side by side with a full repaint of the same screen. Runs on a copy of the bundled sample items in
// the temporary folder, which should lie on a real disk for the flush to cost what it costs there.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>

#include "console/headless_backend.h"
#include "console/mouse.h"
#include "item_file.h"
#include "item_form.h"
#include "terminal_output/terminal_renderer.h"
#include "testsupport/scratch_folder.h"

namespace {

// The form on a headless console whose pictures go through the terminal renderer.
class FormOnTerminal {
 public:
  FormOnTerminal() : file_(OpenSampleCopy()) {
    InitMouse();
    ShowMouse();
    console_.MoveMouse(40, 12);
    console_.PumpInput();
    ReadItem(file_, index_, record_);
    Draw();
  }
  FormOnTerminal(const FormOnTerminal&) = delete;
  FormOnTerminal& operator=(const FormOnTerminal&) = delete;

  // Rebuilds the form and renders it; the bytes the terminal gets.
  std::size_t Draw() {
    form_.Show(record_, index_);
    form_.Present();
    return renderer_.Render(VisibleFrame(console_.Screen(), console_.Mouse())).size();
  }
  // The editor writes only a record that changed, so each step changes one.
  void Next(Flush flush) {
    ToggleFlag(record_, item_layout::kUseOnce);
    if (!WriteItem(file_, index_, record_, flush)) std::abort();
    index_ = (index_ + 1) % 4;  // through the filled-in samples
    ReadItem(file_, index_, record_);
  }
  void MovePointer() {
    column_ = column_ == 40 ? 41 : 40;
    console_.Mouse().PointerMovedToCell(column_, 12);
  }
  void ForgetTerminal() { renderer_.Invalidate(); }

 private:
  ItemFile OpenSampleCopy() {
    path_ = folder_ / "items.dat";
    std::filesystem::copy_file(SAMPLE_ITEMS, path_, std::filesystem::copy_options::overwrite_existing);
    std::optional<ItemFile> file = TryOpenItemFile(path_.c_str());
    if (!file) std::abort();
    return std::move(*file);
  }

  HeadlessBackend console_;
  ScopedBackend installed_{console_};
  ScreenBuffer background_{};
  std::array<char, kTempStringBytes> tempString_{};
  ItemForm form_{&background_, tempString_};
  TerminalRenderer renderer_{ColourMode::kAnsi};
  ScratchFolder folder_;
  std::string path_;
  ItemFile file_;
  ItemRecord record_{};
  int index_ = 0;
  int column_ = 40;
};

template <typename Change>
void Measure(benchmark::State& state, Change change) {
  FormOnTerminal form;
  std::size_t bytes = 0;
  for (auto _ : state) {
    change(form);
    bytes += form.Draw();
  }
  state.counters["bytes_per_pass"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

void BM_NextStep(benchmark::State& state) {
  Measure(state, [](FormOnTerminal& form) { form.Next(Flush::kToDisk); });
}
void BM_NextStepWithoutFlush(benchmark::State& state) {
  Measure(state, [](FormOnTerminal& form) { form.Next(Flush::kNone); });
}
void BM_PointerMove(benchmark::State& state) {
  Measure(state, [](FormOnTerminal& form) { form.MovePointer(); });
}
void BM_FullRepaint(benchmark::State& state) {
  Measure(state, [](FormOnTerminal& form) { form.ForgetTerminal(); });
}

// Real time: the flush waits for the disk, which processor time does not count.
BENCHMARK(BM_NextStep)->UseRealTime();
BENCHMARK(BM_NextStepWithoutFlush)->UseRealTime();
BENCHMARK(BM_PointerMove);
BENCHMARK(BM_FullRepaint);

}  // namespace

BENCHMARK_MAIN();
