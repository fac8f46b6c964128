#pragma once
// What a death test's statement needs on both systems. Without fork (on Windows) the dying child
// is a new run of the test, which has made a scratch folder of its own, and a signal raised with
// its default action ends it with a status, not by the signal.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "testsupport/scoped_environment_variable.h"

// While it lives, the children of death tests can find the parent's folder. In a child, which
// comes here again on its way to the statement, the parent's stays named.
class FolderForDyingChild {
 public:
  explicit FolderForDyingChild(const std::filesystem::path& folder);

  // In the dying child: the parent's folder made the current one, in place of the child's own.
  static void Enter();

 private:
  std::optional<ScopedEnvironmentVariable> variable_;
};

// How a run that the signal ended ends: killed by it on POSIX; on Windows, which kills no
// process by a signal, with the status a POSIX shell would give (130 for SIGINT).
#ifdef _WIN32
inline ::testing::ExitedWithCode EndedBySignal(int signalNumber) {
  return ::testing::ExitedWithCode(128 + signalNumber);
}
#else
inline ::testing::KilledBySignal EndedBySignal(int signalNumber) { return ::testing::KilledBySignal(signalNumber); }
#endif
