/*
 * Tries the opening of items.dat and sorts the outcome into opened, in use or unusable.
 * ExpectOpenings puts each case at the file's name, checks that outcome and, for an unusable one,
 * has a child process confirm that the editor's own opening is fatal with the right message.
 */
#include "item_file_fixture.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "dying_child.h"
#include "testsupport/file_bytes.h"

namespace {

// The fatal message alone on the standard output, exit status 1; in a child of the test.
void ExpectFatalOpen() {
  const FolderForDyingChild shared(std::filesystem::current_path());
  EXPECT_EXIT(
      {
        FolderForDyingChild::Enter();
        // In bytes, as the program keeps its standard streams.
        std::freopen("stdout.txt", "wb", stdout);
        OpenItemFile();
      },
      ::testing::ExitedWithCode(1), "");
  const std::vector<std::uint8_t> printed = ReadBytes("stdout.txt");
  EXPECT_EQ(std::string(printed.begin(), printed.end()), "\n\nERROR: unable to open item file\n");
}

}  // namespace

Opening TryOpen() {
  FileFailure why;
  // The opened file is a temporary, so it is closed again before the caller goes on.
  if (TryOpenItemFile(kItemFileName, &why)) return Opening::kOpened;
  return why.InUse() ? Opening::kInUse : Opening::kUnusable;
}

ItemFile ItemFileTest::Open() {
  std::optional<ItemFile> file = TryOpenItemFile(kItemFileName);
  EXPECT_TRUE(file);
  // After a failed opening the test carries on with an empty ItemFile, its failure already
  // recorded.
  return file ? std::move(*file) : ItemFile();
}

void ItemFileTest::ExpectOpenings(std::span<const NameCase> cases) {
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before may have left a folder or a link here, not just a file.
    std::filesystem::remove_all(kItemFileName);
    c.make();
    EXPECT_EQ(TryOpen(), c.status);
    EXPECT_FALSE(ItemFileIsInUse(kItemFileName));
    if (c.status == Opening::kUnusable) ExpectFatalOpen();
  }
}
