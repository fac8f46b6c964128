/*
 * Checks that the working directory is split into directories and files in the same way whether or
 * not the reader reports entry types. Links count as what they point to; the broken link, the pipe
 * and the hidden directory are left out, while the hidden file stays.
 */
#include "directory_listing.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "drive_fixture.h"
#include "listed_names.h"

namespace {

// readdir as on a file system that does not report the types of its entries.
dirent* ReadWithoutTypes(DIR* directory) {
  // Static, because the caller uses the returned pointer after this function ends. Each call
  // overwrites the entry, so a caller must copy what it wants to keep.
  static dirent entry;
  const dirent* read = readdir(directory);
  if (read == nullptr) return nullptr;
  entry = *read;
  entry.d_type = DT_UNKNOWN;
  return &entry;
}

class DirectoryListingTest : public DriveFixture {};

TEST_F(DirectoryListingTest, EntriesOfUnknownTypeAreClassifiedByTheFilesThemselves) {
  for (const char* directory : {"d/sub", "d/.hidden"}) MakeDirectory(directory);
  for (const char* file : {"d/file.dat", "d/.config"}) MakeFile(file);
  const std::pair<const char*, const char*> links[] = {
      {"sub", "d/tosub"}, {"file.dat", "d/tofile"}, {"nowhere", "d/broken"}};
  for (const auto& [target, link] : links) std::filesystem::create_symlink(target, At(link));
  mkfifo(At("d/pipe").c_str(), 0600);
  GoTo("d");
  for (const EntryReader reader : {EntryReader(readdir), EntryReader(ReadWithoutTypes)}) {
    DirectoryListing listing = ReadWorkingDirectory(false, reader);
    EXPECT_EQ(AllNames(std::move(listing.directories)), (std::vector<std::string>{".", "..", "sub", "tosub"}));
    EXPECT_EQ(AllNames(std::move(listing.files)), (std::vector<std::string>{".config", "file.dat", "tofile"}));
  }
}

}  // namespace
