#include "dying_child.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "util/utf8_path.h"

namespace {

constexpr const char* kVariable = "ITEMEDIT_TEST_PARENT_FOLDER";

}  // namespace

FolderForDyingChild::FolderForDyingChild(const std::filesystem::path& folder) {
  if (std::getenv(kVariable) == nullptr) variable_.emplace(kVariable, Utf8OfPath(folder));
}

void FolderForDyingChild::Enter() {
  const char* parent = std::getenv(kVariable);
  if (parent == nullptr) return;
  const std::filesystem::path own = std::filesystem::current_path();
  std::filesystem::current_path(PathOfUtf8(parent));
  // The child never gets back to removing its own folder, nor what its way here made there.
  std::error_code ignored;
  if (own != std::filesystem::current_path()) std::filesystem::remove_all(own, ignored);
}
