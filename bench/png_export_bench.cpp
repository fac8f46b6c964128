// screenart's PNG export against ansilove drawing the same pictures, each a whole process as a
// user runs it: one entry (goal: at most 0.7 times ansilove's time, in a smaller file), and the
// sample world's sheet against ansilove drawing each of its entries. The counter file_bytes is
// the size of what was written.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/scratch_folder.h"

namespace {

// Runs a program found on PATH, or at its path, with its output thrown away; whether it succeeded.
bool Run(const std::vector<std::string>& command) {
  std::vector<char*> arguments;
  arguments.reserve(command.size() + 1);
  for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int failed = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return false;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The sample world, and each of its entries as the .bin file that ansilove is given.
class Pictures {
 public:
  Pictures() {
    Run({SCREENART, "export", world_, "all", entries_.string(), "-format", "bin"});
    for (const auto& entry : std::filesystem::directory_iterator(entries_)) bins_.push_back(entry.path().string());
    std::sort(bins_.begin(), bins_.end());
  }

  const std::string& World() const { return world_; }
  const std::vector<std::string>& Bins() const { return bins_; }
  std::string Output(const std::string& name) const { return folder_ / name; }

 private:
  ScratchFolder folder_;
  std::string world_ = (std::filesystem::path(SAMPLES_DIR) / "worlds.dat").string();
  std::filesystem::path entries_ = folder_.Path() / "entries";
  std::vector<std::string> bins_;
};

const Pictures& SamplePictures() {
  static const Pictures pictures;
  return pictures;
}

void Measure(benchmark::State& state, const std::vector<std::vector<std::string>>& commands,
             const std::vector<std::string>& outputs) {
  for (auto _ : state) {
    for (const auto& command : commands) {
      if (!Run(command)) {
        state.SkipWithError((command.front() + " failed").c_str());
        return;
      }
    }
  }
  std::uintmax_t bytes = 0;
  for (const std::string& output : outputs) bytes += std::filesystem::file_size(output);
  state.counters["file_bytes"] = static_cast<double>(bytes);
}

void ScreenartOneEntry(benchmark::State& state) {
  const Pictures& pictures = SamplePictures();
  const std::string png = pictures.Output("screenart.png");
  Measure(state, {{SCREENART, "export", pictures.World(), "1", png}}, {png});
}

void AnsiloveOneEntry(benchmark::State& state) {
  const Pictures& pictures = SamplePictures();
  const std::string png = pictures.Output("ansilove.png");
  Measure(state, {{"ansilove", "-q", "-S", "-o", png, pictures.Bins().front()}}, {png});
}

void ScreenartSheet(benchmark::State& state) {
  const Pictures& pictures = SamplePictures();
  const std::string png = pictures.Output("sheet.png");
  Measure(state, {{SCREENART, "sheet", pictures.World(), png}}, {png});
}

void AnsiloveEveryEntry(benchmark::State& state) {
  const Pictures& pictures = SamplePictures();
  std::vector<std::vector<std::string>> commands;
  std::vector<std::string> pngs;
  for (std::size_t index = 0; index < pictures.Bins().size(); ++index) {
    pngs.push_back(pictures.Output("ansilove-" + std::to_string(index + 1) + ".png"));
    commands.push_back({"ansilove", "-q", "-S", "-o", pngs.back(), pictures.Bins()[index]});
  }
  Measure(state, commands, pngs);
}

}  // namespace

BENCHMARK(ScreenartOneEntry)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(AnsiloveOneEntry)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(ScreenartSheet)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(AnsiloveEveryEntry)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK_MAIN();
