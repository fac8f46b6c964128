/*
 * Turns the editor settings into argument lists and runs one of them on a file, waiting for it to
 * end. The candidates come out in order of preference, each with at least one word, which
 * StartAndWait needs because it takes the first as the program. The words reach posix_spawnp as
 * they are, so quotes and variables in a setting have no special meaning.
 */
#include "editor_command.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The editor starts with every signal at its default and none blocked, whatever the terminal
// layer has set up for itself.
class DefaultSignalsAttributes {
 public:
  DefaultSignalsAttributes() {
    posix_spawnattr_init(&attributes_);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setsigdefault(&attributes_, &all);
    // Without these flags the spawn would ignore the mask and the signal set filled in above.
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~DefaultSignalsAttributes() { posix_spawnattr_destroy(&attributes_); }
  DefaultSignalsAttributes(const DefaultSignalsAttributes&) = delete;
  DefaultSignalsAttributes& operator=(const DefaultSignalsAttributes&) = delete;
  const posix_spawnattr_t* Get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

}  // namespace

CommandLine SplitWords(std::string_view setting) {
  CommandLine words;
  std::size_t at = 0;
  while (at < setting.size()) {
    while (at < setting.size() && IsWhiteSpace(setting[at])) ++at;
    const std::size_t start = at;
    while (at < setting.size() && !IsWhiteSpace(setting[at])) ++at;
    // Blanks at the end of the setting leave at equal to start, which would otherwise add an empty
    // word.
    if (at > start) words.emplace_back(setting.substr(start, at - start));
  }
  return words;
}

std::vector<CommandLine> EditorCandidates(const char* visual, const char* editor) {
  std::vector<CommandLine> candidates;
  for (const char* setting : {visual, editor}) {
    if (setting == nullptr) continue;
    CommandLine words = SplitWords(setting);
    if (!words.empty()) candidates.push_back(std::move(words));
  }
  for (const char* fallback : {"editor", "nano", "vi"}) candidates.push_back({fallback});
  return candidates;
}

std::vector<CommandLine> EditorsOfEnvironment() {
  return EditorCandidates(std::getenv("VISUAL"), std::getenv("EDITOR"));
}

bool StartAndWait(const CommandLine& command, const std::string& fileName) {
  std::vector<char*> argv;
  // The pointers borrow the strings of command and fileName, which must outlive the spawn.
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(const_cast<char*>(fileName.c_str()));
  argv.push_back(nullptr);
  const DefaultSignalsAttributes attributes;
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, attributes.Get(), argv.data(), environ) != 0) return false;
  int status = 0;
  // A signal can interrupt the wait while the editor still runs, so the wait is resumed. The exit
  // status is not looked at: an editor that ends with an error still counts as started.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return true;
}
