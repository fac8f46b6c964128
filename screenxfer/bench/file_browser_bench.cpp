// The file browser on directories of 10, 100,000 and 1,000,000 files in memory (a tmpfs): the
// time to its first complete picture and to the picture after End on the file list (Tab, Tab,
// End as the first keys), beside one
// bare readdir pass over the same directory and `ls -f` itself; and the peak resident memory the
// browser adds on the largest one.

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ratio>
#include <string>

#include "console/headless_backend.h"
#include "console/mouse.h"
#include "console/us_keyboard.h"
#include "file_browser.h"
#include "testsupport/scratch_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLastFileRow = 18;
constexpr int kFileColumn = 32;
constexpr std::uint8_t kSelected = 0x0D;

// Where the browser has shown what the run waits for.
struct Shown {};

// A directory of that many files, named in no order the file system keeps.
class LargeDirectory {
 public:
  explicit LargeDirectory(int count) : count_(count) {
    for (int i = 0; i < count; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "Screen%07d.dat", static_cast<int>((i * 7919L) % count));
      nameBytes_ += std::char_traits<char>::length(name) + 1;
      const int fd = openat(AT_FDCWD, (folder_ / name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
      if (fd >= 0) close(fd);
    }
  }
  const std::filesystem::path& Path() const { return folder_.Path(); }
  int Count() const { return count_; }
  std::size_t NameBytes() const { return nameBytes_; }

 private:
  int count_;
  std::size_t nameBytes_ = 0;
  ScratchFolder folder_{ScratchPlace::kMemory};
};

const LargeDirectory& Directory(int count) {
  static std::map<int, std::unique_ptr<LargeDirectory>> directories;
  auto& directory = directories[count];
  if (!directory) directory = std::make_unique<LargeDirectory>(count);
  return *directory;
}

class InDirectory {
 public:
  explicit InDirectory(const std::filesystem::path& path) { std::filesystem::current_path(path); }
  ~InDirectory() { std::filesystem::current_path(start_); }

 private:
  std::filesystem::path start_ = std::filesystem::current_path();
};

// The picture is complete once the first file row shows a name.
bool FirstPictureIn(const ScreenModel& screen) { return screen.cells[CellOffset(kFileColumn, 9)] != 0; }
// End on the file list has been shown once its last row is the selected one.
bool EndIn(const ScreenModel& screen) { return screen.cells[CellOffset(kFileColumn, kLastFileRow) + 1] == kSelected; }

// One run of the browser: its first picture, then (when a handler is given for it) End on the
// file list; each handler is called as that picture is shown.
void Browse(const std::function<void()>& onFirstPicture, const std::function<void()>& onEnd) {
  ScreenBuffer canvas{};
  HeadlessBackend console;
  ScopedBackend installed(console);
  InitMouse();
  ShowMouse();
  if (onEnd) {
    for (PcKey key : {PcKey::kTab, PcKey::kTab, PcKey::kEnd}) console.Key(*WordForKey(key, {}));
  }
  bool firstShown = false;
  console.OnPresent([&](const ScreenModel& screen) {
    if (!firstShown && FirstPictureIn(screen)) {
      firstShown = true;
      onFirstPicture();
      if (!onEnd) throw Shown();
    } else if (firstShown && EndIn(screen)) {
      onEnd();
      throw Shown();
    }
  });
  try {
    BrowseFiles(canvas, "Source File Name:");
  } catch (const Shown&) {
  }
}

void BM_BrowserFirstPicture(benchmark::State& state) {
  const InDirectory in(Directory(static_cast<int>(state.range(0))).Path());
  for (auto _ : state) Browse([] {}, nullptr);
}
BENCHMARK(BM_BrowserFirstPicture)->Arg(10)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// From the start to the picture after End, and (end_step_ms) from the first picture to it.
void BM_BrowserEndAfterFirstPicture(benchmark::State& state) {
  const InDirectory in(Directory(static_cast<int>(state.range(0))).Path());
  double endSteps = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    Clock::time_point firstPicture;
    Browse([&] { firstPicture = Clock::now(); },
           [&] {
             const Clock::time_point end = Clock::now();
             endSteps += std::chrono::duration<double, std::milli>(end - firstPicture).count();
             state.SetIterationTime(std::chrono::duration<double>(end - start).count());
           });
  }
  state.counters["end_step_ms"] = benchmark::Counter(endSteps, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BrowserEndAfterFirstPicture)
    ->Arg(10)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// What `ls -f` does with a directory: read every entry, in the order the file system keeps them.
void BM_BareReaddir(benchmark::State& state) {
  const LargeDirectory& directory = Directory(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const std::unique_ptr<DIR, int (*)(DIR*)> handle(opendir(directory.Path().c_str()), closedir);
    std::size_t bytes = 0;
    while (const dirent* entry = readdir(handle.get())) bytes += std::char_traits<char>::length(entry->d_name) + 1;
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_BareReaddir)->Arg(10)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_LsF(benchmark::State& state) {
  const std::string command = "ls -f '" + Directory(static_cast<int>(state.range(0))).Path().string() + "' > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("ls -f failed");
  }
}
BENCHMARK(BM_LsF)->Arg(10)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// A line of /proc/self/status, in bytes ("VmHWM", "VmRSS").
long StatusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1)) * 1024;
  }
  return -1;
}

struct PeakMemory {
  long atFirstPicture;
  long atEnd;
};

// Measured in a child of its own, so that what earlier runs left on the heap does not count:
// the peak resident memory above the resident memory at the start.
PeakMemory PeakMemoryOfBrowsing(const std::filesystem::path& path) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {-1, -1};
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    const InDirectory in(path);
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    const long start = StatusBytes("VmRSS");
    PeakMemory peak{};
    Browse([&] { peak.atFirstPicture = StatusBytes("VmHWM") - start; },
           [&] { peak.atEnd = StatusBytes("VmHWM") - start; });
    const bool written = write(pipeEnds[1], &peak, sizeof peak) == sizeof peak;
    _exit(written ? 0 : 1);
  }
  close(pipeEnds[1]);
  PeakMemory peak{-1, -1};
  if (read(pipeEnds[0], &peak, sizeof peak) != sizeof peak) peak = {-1, -1};
  close(pipeEnds[0]);
  waitpid(child, nullptr, 0);
  return peak;
}

// Bytes of peak resident memory per name above the names' own bytes (each with its terminator).
void BM_BrowserPeakMemory(benchmark::State& state) {
  const LargeDirectory& directory = Directory(static_cast<int>(state.range(0)));
  PeakMemory peak{};
  for (auto _ : state) peak = PeakMemoryOfBrowsing(directory.Path());
  if (peak.atFirstPicture < 0) state.SkipWithError("no measure from the child");
  const auto perName = [&](long bytes) {
    return static_cast<double>(bytes - static_cast<long>(directory.NameBytes())) / directory.Count();
  };
  state.counters["names_bytes_per_name"] = static_cast<double>(directory.NameBytes()) / directory.Count();
  state.counters["first_picture_bytes_per_name"] = perName(peak.atFirstPicture);
  state.counters["end_bytes_per_name"] = perName(peak.atEnd);
  state.counters["peak_MB"] = static_cast<double>(peak.atEnd) / 1e6;
}
BENCHMARK(BM_BrowserPeakMemory)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
