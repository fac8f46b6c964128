// One transfer from the command line without a terminal, against dd making the same copy: a
// whole process each, entry 7 of a 12-entry file over entry 2 of another.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <string>
#include <vector>

#include "screen_file_fixture.h"

extern char** environ;

namespace {

// Runs the program with its standard streams on /dev/null (so there is no terminal).
void RunQuietly(const std::vector<std::string>& argv, benchmark::State& state) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int stream : {0, 1, 2}) posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t child = 0;
  const int failed = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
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

void TransferByScreenxfer(benchmark::State& state) {
  const Files files;
  for (auto _ : state) {
    RunQuietly({SCREENXFER, files.source, files.destination, "-srceEntry", "7", "-destEntry", "2"}, state);
  }
}

void TransferByDd(benchmark::State& state) {
  const Files files;
  for (auto _ : state) {
    RunQuietly({"dd", "if=" + files.source, "of=" + files.destination, "bs=11451", "skip=6", "seek=1", "count=1",
                "conv=notrunc", "status=none"},
               state);
  }
}

}  // namespace

BENCHMARK(TransferByScreenxfer)->Unit(benchmark::kMicrosecond);
BENCHMARK(TransferByDd)->Unit(benchmark::kMicrosecond);
