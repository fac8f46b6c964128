// One transfer from the command line without a terminal, against dd making the same copy: a
// whole process each, entry 7 of a 12-entry file over entry 2 of another. screenxfer puts the
// record (and its journal) on the disk, so its measure is dd with conv=fsync; the same runs
// with eatmydata's library preloaded, which turns every flush into nothing, show what the
// flushing costs.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"

namespace {

enum class Flushes { kKept, kDropped };

constexpr const char* kFlushDropper = "libeatmydata.so";

// The environment of the runs: this one's, with the flushes dropped when asked.
std::vector<char*> EnvironmentFor(Flushes flushes) {
  std::vector<char*> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) environment.push_back(*variable);
  static std::string preload = std::string("LD_PRELOAD=") + kFlushDropper;
  if (flushes == Flushes::kDropped) environment.push_back(preload.data());
  environment.push_back(nullptr);
  return environment;
}

bool FlushDropperInstalled() {
  void* library = dlopen(kFlushDropper, RTLD_LAZY | RTLD_LOCAL);
  if (library != nullptr) dlclose(library);
  return library != nullptr;
}

// Runs the program with its standard streams on /dev/null (so there is no terminal).
void RunQuietly(const std::vector<std::string>& argv, Flushes flushes, benchmark::State& state) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int stream : {0, 1, 2}) posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0);
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t child = 0;
  std::vector<char*> environment = EnvironmentFor(flushes);
  const int failed = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environment.data());
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (failed != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    state.SkipWithError("the copy failed");
  }
}

struct Files {
  ScratchFolder folder;
  std::string source = folder / "src.dat";
  std::string destination = folder / "dst.dat";
  Files() {
    WriteScreenFile(source, NumberedRecords(12));
    WriteScreenFile(destination, NumberedRecords(3));
  }
};

bool CanRun(Flushes flushes, benchmark::State& state) {
  if (flushes == Flushes::kKept || FlushDropperInstalled()) return true;
  state.SkipWithError("eatmydata is not installed");
  return false;
}

void TransferByScreenxfer(benchmark::State& state, Flushes flushes) {
  if (!CanRun(flushes, state)) return;
  const Files files;
  for (auto _ : state) {
    RunQuietly({SCREENXFER, files.source, files.destination, "-srceEntry", "7", "-destEntry", "2"}, flushes, state);
  }
}

void TransferByDd(benchmark::State& state, Flushes flushes, const char* conversions) {
  if (!CanRun(flushes, state)) return;
  const Files files;
  for (auto _ : state) {
    RunQuietly({"dd", "if=" + files.source, "of=" + files.destination, "bs=11451", "skip=6", "seek=1", "count=1",
                std::string("conv=") + conversions, "status=none"},
               flushes, state);
  }
}

}  // namespace

BENCHMARK_CAPTURE(TransferByScreenxfer, Flushed, Flushes::kKept)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TransferByDd, Fsync, Flushes::kKept, "notrunc,fsync")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TransferByScreenxfer, FlushesDropped, Flushes::kDropped)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TransferByDd, FsyncDropped, Flushes::kDropped, "notrunc,fsync")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TransferByDd, NoFsync, Flushes::kKept, "notrunc")->Unit(benchmark::kMicrosecond);
