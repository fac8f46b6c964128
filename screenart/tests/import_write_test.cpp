// screenart import writes a screen file as every program does: the journal on the disk first,
// and every crash state of the import, and of the recovery from it, comes back old or new.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "art_commands.h"
#include "crash_states.h"
#include "files/record_journal.h"
#include "screenfile/screen_file.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"

namespace {

namespace fs = std::filesystem;

// One import and the exact file operations it must make; steps give writes as @offset +length.
struct ImportCase {
  const char* name;
  bool fileExists;
  // Counted from 1; 0 appends, or starts the file where there is none.
  std::int16_t entry;
  std::vector<std::string> steps;
  int pictures = 1;  // several are appended in one write
};

void PrintTo(const ImportCase& c, std::ostream* out) { *out << c.name; }

// A record takes 11451 bytes, so entry 2 starts at (2 - 1) * 11451 = 11451, and two pictures
// appended to three records go to 3 * 11451 = 34353 with 2 * 11451 = 22902 bytes. The journal over
// entry 2 is 41 bytes longer than a record; for an append, which replaces nothing, it is those 41
// alone.
const ImportCase kImports[] = {
    {"OverEntry2",
     true,
     2,
     {"create journal", "write journal @0 +11492", "flush journal", "folder flush folder", "write file @11451 +11451",
      "flush file", "remove journal", "folder flush folder"}},
    {"IntoANewFile",
     false,
     0,
     {"create journal", "write journal @0 +57", "flush journal", "folder flush folder", "create file",
      "write journal @0 +57", "flush journal", "write file @0 +11451", "flush file", "folder flush folder",
      "remove journal", "folder flush folder"}},
    {"TwoAppended",
     true,
     0,
     {"create journal", "write journal @0 +41", "flush journal", "folder flush folder", "write file @34353 +22902",
      "flush file", "remove journal", "folder flush folder"},
     2},
};

class ImportWrite : public testing::TestWithParam<ImportCase> {
 protected:
  // The picture has a folder of its own, so that the images of the other folder hold only what the
  // import touches.
  ScratchFolder art;
  ScratchFolder folder{ScratchPlace::kMemory};
  // Each path is built from members declared above it, so the order of declaration matters.
  const std::string file = folder / "worlds.dat";
  const std::string journal = file + kJournalSuffix;
  const std::string picture = art / "gate.ans";

  void SetUp() override {
    WriteBytes(picture, {'\x1b', '[', '3', '1', 'm', 'G', 'a', 't', 'e'});
    if (GetParam().fileExists) WriteScreenFile(file, NumberedRecords(3));
  }
  void Import() const {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    ArtOptions options;
    if (GetParam().pictures == 1) options.name = "Gate";
    const std::vector<std::string> pictures(static_cast<std::size_t>(GetParam().pictures), picture);
    ImportEntries(file, GetParam().entry, pictures, options, {out, err, in});
  }
};

TEST_P(ImportWrite, TheJournalIsOnTheDiskBeforeTheRecordAndTheRecordBeforeTheJournalGoes) {
  FileOperationRecorder recorder;
  Import();
  // Compared as whole lists: a flush that is missing, added or out of order fails.
  EXPECT_EQ(recorder.Steps(file), GetParam().steps);
}

TEST_P(ImportWrite, EveryCrashStateOfTheImportAndOfItsRecoveryComesBackOldOrNew) {
  // Taken before the import runs, as the state that its recorded operations start from.
  const FolderImage before = ImageOf(folder.Path());
  const std::optional<std::vector<std::uint8_t>> old =
      GetParam().fileExists ? std::optional(ReadBytes(file)) : std::nullopt;
  std::vector<RecordedOperation> import;
  {
    FileOperationRecorder recorder;
    Import();
    import = recorder.Operations();
  }
  const std::vector<std::uint8_t> imported = ReadBytes(file);
  const auto recover = [&] {
    // A failure to open is not judged here; whole decides by what is left in the folder.
    FileFailure ignored;
    OpenScreenFile(file, &ignored);
  };
  // Without an optional of the file's bytes, which GCC 14 takes for maybe uninitialized.
  const auto whole = [&] {
    // A journal still there means that recovery did not finish, whatever the file holds.
    if (fs::exists(journal)) return false;
    if (!fs::exists(file)) return !old.has_value();
    const std::vector<std::uint8_t> now = ReadBytes(file);
    if (!old && LeftByUnnamedCreation(now)) return true;
    // With no old file, old is empty and equals no bytes, so only the imported ones pass here.
    return now == imported || now == old;
  };
  const CrashCheck check = CheckCrashStates(folder.Path(), before, import, recover, whole);
  EXPECT_EQ(check.unrecovered, 0u);
  // Guards against a check that finds nothing unrecovered because it tried too few states.
  EXPECT_GT(check.states, import.size());
  std::cout << GetParam().name << ": " << check.states << " crash states of the import, " << check.statesInRecovery
            << " of their recoveries\n";
}

INSTANTIATE_TEST_SUITE_P(EachImport, ImportWrite, testing::ValuesIn(kImports),
                         [](const auto& run) { return std::string(run.param.name); });

}  // namespace
