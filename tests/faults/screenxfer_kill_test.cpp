// screenxfer killed with SIGKILL at a random moment of a copy, a few hundred times: after the
// next run that opens the destination, it is exactly as it was or exactly with the new record,
// never torn and never with a partial record at its end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTries = 300;

// Starts screenxfer without a terminal (its standard streams on /dev/null).
pid_t Start(const std::vector<std::string>& arguments) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int stream : {0, 1, 2}) posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0);
  std::vector<std::string> argv = {SCREENXFER};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> pointers;
  pointers.reserve(argv.size() + 1);
  for (std::string& a : argv) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  pid_t child = -1;
  const int failed = posix_spawn(&child, SCREENXFER, &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? child : -1;
}

int Finish(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

struct Outcome {
  int old = 0;
  int copied = 0;
  int torn = 0;        // a whole number of records, but neither the old nor the new file
  int misaligned = 0;  // a length that is no whole number of records
};

TEST(ScreenxferKilled, LeavesTheDestinationOldOrNewNeverTornOrMisaligned) {
  const ScratchFolder folder;
  const std::string source = folder / "src.dat";
  const std::string destination = folder / "dst.dat";
  const std::string recovered = folder / "recovered.dat";
  const std::vector<RecordBytes> sourceRecords = NumberedRecords(3);
  const std::vector<RecordBytes> destinationRecords = {MakeRecord("One", 11), MakeRecord("Two", 12),
                                                       MakeRecord("Three", 13), MakeRecord("Four", 14)};
  WriteScreenFile(source, sourceRecords);
  const std::vector<std::uint8_t> before = Concatenated(destinationRecords);
  // Overwriting entry 2, and appending.
  const std::vector<std::vector<std::string>> copies = {{source, destination, "-sE", "3", "-dE", "2"},
                                                        {source, destination, "-sE", "3", "-dE", "0"}};
  const std::vector<std::vector<std::uint8_t>> afterwards = {
      Concatenated({destinationRecords[0], sourceRecords[2], destinationRecords[2], destinationRecords[3]}),
      Concatenated({destinationRecords[0], destinationRecords[1], destinationRecords[2], destinationRecords[3],
                    sourceRecords[2]})};

  // How long an undisturbed copy takes, so that the kills land all over it.
  Clock::duration longest{};
  for (int i = 0; i < 5; ++i) {
    WriteBytes(destination, before);
    const Clock::time_point start = Clock::now();
    ASSERT_EQ(Finish(Start(copies[static_cast<std::size_t>(i % 2)])), 0);
    longest = std::max(longest, Clock::now() - start);
  }

  std::mt19937 random(20261222);
  std::uniform_int_distribution<long> delay(0, std::chrono::duration_cast<std::chrono::microseconds>(longest).count());
  Outcome outcome;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    const std::size_t kind = static_cast<std::size_t>(attempt % 2);
    WriteBytes(destination, before);
    const pid_t child = Start(copies[kind]);
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    Finish(child);
    // The next run that opens the destination (here as its source) finds what the kill left.
    ::unlink(recovered.c_str());
    Finish(Start({destination, recovered, "-sE", "1", "-dE", "0"}));

    const std::vector<std::uint8_t> now = ReadBytes(destination);
    if (now == before) {
      ++outcome.old;
    } else if (now == afterwards[kind]) {
      ++outcome.copied;
    } else if (now.size() % kScreenRecordSize != 0) {
      ++outcome.misaligned;
    } else {
      ++outcome.torn;
    }
  }
  std::cout << kTries << " kills: " << outcome.old << " old, " << outcome.copied << " copied, " << outcome.torn
            << " torn, " << outcome.misaligned << " misaligned\n";
  EXPECT_EQ(outcome.torn, 0);
  EXPECT_EQ(outcome.misaligned, 0);
  // The kills hit both sides of the moment the copy becomes whole.
  EXPECT_GT(outcome.old, 0);
  EXPECT_GT(outcome.copied, 0);
}

}  // namespace
