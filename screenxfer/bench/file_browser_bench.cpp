// The file browser on a directory of 100,000 files: the time to its first complete picture,
// beside reading the same directory the way `ls -f` does (and `ls -f` itself).

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "console/headless_backend.h"
#include "console/mouse.h"
#include "file_browser.h"

namespace {

constexpr int kFileCount = 100'000;

// The picture is complete once the first file row shows a name.
struct FirstPictureShown {};

class LargeDirectory {
 public:
  LargeDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "browser-bench-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    for (int i = 0; i < kFileCount; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "Screen%06d.dat", static_cast<int>((i * 7919L) % kFileCount));
      const int fd = openat(AT_FDCWD, (path_ / name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
      if (fd >= 0) close(fd);
    }
  }
  ~LargeDirectory() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

const LargeDirectory& Directory() {
  static const LargeDirectory directory;
  return directory;
}

void BM_BrowserFirstPicture(benchmark::State& state) {
  const std::filesystem::path start = std::filesystem::current_path();
  std::filesystem::current_path(Directory().Path());
  ScreenBuffer canvas{};
  for (auto _ : state) {
    HeadlessBackend console;
    ScopedBackend installed(console);
    InitMouse();
    ShowMouse();
    console.OnPresent([&](const ScreenModel& screen) {
      if (screen.cells[CellOffset(32, 9)] != 0) throw FirstPictureShown();
    });
    try {
      BrowseFiles(canvas, "Source File Name:");
    } catch (const FirstPictureShown&) {
    }
  }
  std::filesystem::current_path(start);
}
BENCHMARK(BM_BrowserFirstPicture)->Unit(benchmark::kMillisecond);

// What `ls -f` does with a directory: read every entry, in the order the file system keeps them.
void BM_ReadDirectoryLikeLsF(benchmark::State& state) {
  for (auto _ : state) {
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir(Directory().Path().c_str()), closedir);
    std::size_t bytes = 0;
    while (const dirent* entry = readdir(directory.get())) bytes += std::char_traits<char>::length(entry->d_name) + 1;
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ReadDirectoryLikeLsF)->Unit(benchmark::kMillisecond);

void BM_LsF(benchmark::State& state) {
  const std::string command = "ls -f '" + Directory().Path().string() + "' > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("ls -f failed");
  }
}
BENCHMARK(BM_LsF)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
