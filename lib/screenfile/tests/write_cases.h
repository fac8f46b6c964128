#pragma once
// The kinds of write into a screen file that the tests of the all-or-nothing write go through,
// and a child process that stops a write after any of its steps, as a crash would.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "files/write_steps.h"
#include "screenfile/screen_file.h"
#include "testsupport/screen_files.h"

// The record that each case writes, and the three that its file holds before.
inline const RecordBytes kNew = MakeRecord("New", 9);
inline const std::vector<RecordBytes> kThree = {MakeRecord("One", 1), MakeRecord("Two", 2), MakeRecord("Three", 3)};
// Two records and a part of the third.
inline constexpr std::size_t kCutLength = 2 * kScreenRecordSize + 5000;

inline std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t length) {
  bytes.resize(length);
  return bytes;
}

inline ScreenRecordBytes AsRecord(const RecordBytes& bytes) {
  ScreenRecordBytes record;
  std::copy(bytes.begin(), bytes.end(), record.begin());
  return record;
}

struct WriteCase {
  const char* name;
  std::optional<std::vector<std::uint8_t>> before;  // none: the file does not exist
  std::int16_t entry;
  std::vector<std::uint8_t> after;
  std::vector<WriteStep> steps;            // the steps this write passes
  std::vector<RecordBytes> appended = {};  // records appended in one write; none: kNew at entry
};

void PrintTo(const WriteCase& c, std::ostream* out);

// Overwrite, append, overwrite and append after a partial last record, a new file; several
// records appended at once to each kind of file.
const std::vector<WriteCase>& WriteCases();

// The case's write: kNew as its entry, or its records appended.
bool WriteOfCase(const WriteCase& c, const std::string& file, ScreenFileFailure* failure = nullptr);

// What a stopped child exits with.
inline constexpr int kStopped = 42;

// Runs work in a child that ends at once (no clean-up, as a crash) after the step; its exit
// status: kStopped when it got there, else 0 or 1 for the write's own outcome. A forked child on
// POSIX; on Windows the work is stopped in this process (stopped_child_*.cpp).
int RunStoppedAfter(std::optional<WriteStep> step, const std::function<bool()>& work);

// The failure of an operation given where to say it; none when the operation was done.
inline std::optional<ScreenFileFailure> FailureOf(const std::function<bool(ScreenFileFailure*)>& operation) {
  ScreenFileFailure failure;
  if (operation(&failure)) return std::nullopt;
  return failure;
}

// The same for an operation that gives its failure back (entry_order.h): said in *failure.
inline bool Done(const std::optional<ScreenFileFailure>& outcome, ScreenFileFailure* failure) {
  if (outcome) *failure = *outcome;
  return !outcome;
}

// The file's bytes, or none when it does not exist.
std::optional<std::vector<std::uint8_t>> Contents(const std::string& file);

// The file as the case has it before the write: written, or removed.
void PutBefore(const WriteCase& c, const std::string& file);
