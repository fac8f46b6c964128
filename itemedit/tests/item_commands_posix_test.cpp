// The form's report of a failed save, where the system's own file size limit cuts the write short.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include "editor_fixture.h"
#include "item_file.h"

namespace {

// While it lives, no file of this process may grow past a few bytes, and the signal of the limit
// is ignored, as itemedit does: an empty items.dat then takes no record.
class SmallFileSizeLimit {
 public:
  SmallFileSizeLimit() : previousHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~SmallFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  SmallFileSizeLimit(const SmallFileSizeLimit&) = delete;
  SmallFileSizeLimit& operator=(const SmallFileSizeLimit&) = delete;

 private:
  void (*previousHandler_)(int);
  rlimit saved_{};
};

using ItemCommandsTest = EditorTest;

TEST_F(ItemCommandsTest, ASaveCutShortByAFileSizeLimitIsAFailedSaveAndIsReported) {
  WriteBytes(kItemFileName, {});
  ToggleThenSaveTwice();
  {
    const SmallFileSizeLimit limit;
    EXPECT_EQ(Run(), EditorOutcome::kSaveFailed);
  }
  ExpectSaveFailuresReported();
}

}  // namespace
