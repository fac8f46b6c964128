#include "transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/headless_backend.h"
#include "console/mouse.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"
#include "transfer_fixture.h"
#include "user_message.h"
#include "util/utf8_path.h"

namespace {

namespace fs = std::filesystem;
using namespace user_message;

// The entry asked for is a signed 16-bit number, so 32767 is the highest that can be tried.
struct PlacementCase {
  std::int16_t destinationEntry;
  int resultingEntry;  // where the record ends up in the 3-entry destination
};

class TransferPlacementTest : public TransferTest, public ::testing::WithParamInterface<PlacementCase> {};

// The whole file is compared, so the test also fails if a neighbouring record changes or the file
// gets a wrong length.
TEST_P(TransferPlacementTest, OverwritesInsideTheFileAndAppendsOtherwise) {
  EXPECT_EQ(CopyScreenEntry(source, 2, destination, GetParam().destinationEntry), std::nullopt);
  EXPECT_EQ(ReadBytes(destination), Concatenated(DestinationWith(GetParam().resultingEntry, sourceRecords[1])));
}

// Entries 1 to 3 exist and are overwritten in place. 0 and every number tried past the end give
// entry 4: asking for 1000 must not leave a gap of 996 empty records.
INSTANTIATE_TEST_SUITE_P(Entries, TransferPlacementTest,
                         ::testing::Values(PlacementCase{1, 1}, PlacementCase{2, 2}, PlacementCase{3, 3},
                                           PlacementCase{0, 4}, PlacementCase{4, 4}, PlacementCase{1000, 4},
                                           PlacementCase{32767, 4}));

// Entry 5 is asked for, but a new file has no entries before it, so the record becomes the first.
TEST_F(TransferTest, AMissingDestinationIsCreatedWithTheRecordAsItsFirstEntry) {
  const std::string created = folder / "new.dat";
  EXPECT_EQ(CopyScreenEntry(source, 3, created, 5), std::nullopt);
  EXPECT_EQ(ReadBytes(created), sourceRecords[2]);  // 10, 13 and 26 untouched
  EXPECT_NE(fs::status(created).permissions() & fs::perms::owner_write, fs::perms::none);
}

// The first copy overwrites entry 5 with entry 2, and the second appends entry 2 as the sixth.
// Opening the destination must not empty it, because the record still has to be read from the same
// file.
TEST_F(TransferTest, OneFileCanBeSourceAndDestination) {
  const std::vector<RecordBytes> five = NumberedRecords(5);
  WriteScreenFile(source, five);
  EXPECT_EQ(CopyScreenEntry(source, 2, source, 5), std::nullopt);
  EXPECT_EQ(CopyScreenEntry(source, 2, source, 0), std::nullopt);
  EXPECT_EQ(ReadBytes(source), Concatenated({five[0], five[1], five[2], five[3], five[1], five[1]}));
}

// Copied as far as it goes, and said so, with the source's length that is no whole number of
// entries.
TEST_F(TransferTest, AShortLastSourceRecordIsFilledWithZeroBytesAndSaidToBeCut) {
  std::vector<std::uint8_t> bytes = Concatenated(sourceRecords);
  bytes.resize(bytes.size() - 1000);
  WriteBytes(source, bytes);
  TransferNotes notes;
  EXPECT_TRUE(TransferScreenRecord(source, 3, destination, 0, nullptr, &notes));
  RecordBytes expected = sourceRecords[2];
  std::fill(expected.end() - 1000, expected.end(), 0);
  EXPECT_EQ(EntryOf(ReadBytes(destination), 4), expected);
  std::ostringstream told;
  TellTransferNotes(notes, source, 3, destination, told);
  EXPECT_EQ(told.str(), "screenxfer: " + source +
                            ": 2 whole entries and 10451 extra bytes, not a whole number of entries: perhaps no "
                            "screen file\nscreenxfer: " +
                            source +
                            ": entry 3 is cut short by the end of the file; copied as far as it goes, the "
                            "rest zero bytes\n");
  // A whole entry of the same file is copied without a word.
  ASSERT_TRUE(TransferScreenRecord(source, 2, destination, 0, nullptr, &notes));
  EXPECT_FALSE(notes.sourceEntryCut);
}

// Whatever came after a partial last record would be misaligned: nothing is appended, and the
// destination is named as no whole number of entries; an entry that begins inside the file is
// written over its place.
TEST_F(TransferTest, NothingIsAppendedAfterAPartialLastDestinationRecordButItIsOverwrittenAsEntryOfItsOwn) {
  std::vector<std::uint8_t> cut = Concatenated(destinationRecords);
  cut.resize(cut.size() - 5000);
  for (const std::int16_t entry : {0, 4, 1000}) {
    WriteBytes(destination, cut);
    EXPECT_EQ(CopyScreenEntry(source, 2, destination, entry), user_message::kCannotWriteDestination) << entry;
    EXPECT_EQ(ReadBytes(destination), cut) << entry;
  }
  TransferNotes notes;
  EXPECT_TRUE(TransferScreenRecord(source, 2, destination, 3, nullptr, &notes));
  EXPECT_EQ(ReadBytes(destination), Concatenated({destinationRecords[0], destinationRecords[1], sourceRecords[1]}));
  std::ostringstream told;
  TellTransferNotes(notes, source, 2, destination, told);
  EXPECT_EQ(told.str(), "screenxfer: " + destination +
                            ": 2 whole entries and 6451 extra bytes, not a whole number of entries: perhaps no "
                            "screen file\n");
}

// The length byte 0xC8 says 200 where the name has three characters. The copy must take the record
// as plain bytes and neither refuse it nor correct it.
TEST_F(TransferTest, ANamelessRecordIsCopiedLikeAnyOther) {
  WriteScreenFile(source, {MakeRecordWithLengthByte(0, "", 5), MakeRecordWithLengthByte(0xC8, "xyz", 6)});
  EXPECT_EQ(CopyScreenEntry(source, 2, destination, 1), std::nullopt);
  EXPECT_EQ(EntryOf(ReadBytes(destination), 1), MakeRecordWithLengthByte(0xC8, "xyz", 6));
}

// The final flags show the order of the steps. The source is opened first, so its failure leaves
// no new.dat. The destination is opened or created next, and only then is the entry looked up, so
// a source entry that is not there leaves an empty new file behind.
const std::vector<FailureCase> kFailureCases = {
    {"missing source: the destination is not touched",
     [](const ScratchFolder& f, std::string& s, std::string& d) { s = f / "none.dat", d = f / "new.dat"; }, 1,
     kCannotOpenSource, false},
    {"a source that is a directory",
     [](const ScratchFolder& f, std::string& s, std::string& d) { s = Utf8OfPath(f.Path()), d = f / "new.dat"; }, 1,
     kCannotOpenSource, false},
    {"a destination in a missing folder",
     [](const ScratchFolder& f, std::string&, std::string& d) { d = f / "no/such/folder.dat"; }, 1,
     kCannotOpenDestination, false},
    {"the entry just past the end leaves a new, empty destination",
     [](const ScratchFolder& f, std::string&, std::string& d) { d = f / "new.dat"; }, 4, kNoSuchSourceEntry, true},
    {"an empty source has no entries",
     [](const ScratchFolder& f, std::string& s, std::string& d) {
       WriteBytes(s = f / "empty.dat", {}), d = f / "new.dat";
     },
     1, kNoSuchSourceEntry, true},
    {"entry 0 does not exist", [](const ScratchFolder&, std::string&, std::string&) {}, 0, kNoSuchSourceEntry, true},
};

// arrange may change either path or neither, so it works on copies of the fixture's names. The
// state before the copy has to be noted after arrange, which may itself create the destination.
TEST_P(TransferFailureTest, SaysWhatFailed) {
  std::string from = source;
  std::string to = destination;
  GetParam().arrange(folder, from, to);
  const bool existed = fs::exists(to);
  const bool regular = fs::is_regular_file(to);  // a pipe would block a reader
  const auto destinationBefore = regular ? ReadBytes(to) : std::vector<std::uint8_t>{};
  EXPECT_EQ(CopyScreenEntry(from, GetParam().sourceEntry, to, 0), GetParam().message);
  EXPECT_EQ(fs::exists(to), GetParam().destinationExistsAfter);
  if (regular) {
    EXPECT_EQ(ReadBytes(to), destinationBefore);
  }
  // A destination that the failed copy created may stay, but it must be empty, without any part of
  // a record.
  if (!existed && fs::exists(to)) {
    EXPECT_EQ(fs::file_size(to), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Failures, TransferFailureTest, ::testing::ValuesIn(kFailureCases));

// The reason comes from the copy or from the system: "entry 9 of 3" gives the number asked for and
// the number there are. A success returns true and prints nothing.
TEST_F(TransferTest, WithoutATerminalAFailureGoesToTheStandardErrorWithTheFileAndTheReason) {
  const std::string folderPath = Utf8OfPath(folder.Path());
  ExpectSaid([&] { return TransferEntry(source, 9, destination, 0); },
             "SOURCE ENTRY DOES NOT EXIST: " + source + ": entry 9 of 3");
  ExpectSaid([&] { return TransferEntry(folder / "none.dat", 1, destination, 0); },
             "UNABLE TO OPEN SOURCE FILE: " + folder / "none.dat" + ": No such file or directory");
  ExpectSaid([&] { return TransferEntry(folderPath, 1, destination, 0); },
             "UNABLE TO OPEN SOURCE FILE: " + folderPath + ": Is a directory");
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(TransferEntry(source, 1, destination, 0));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(TransferTest, OnAScreenAFailureIsShownInTheMessageBoxUntilAKey) {
  HeadlessBackend console;
  ScopedBackend installed(console);
  InitMouse();
  ShowMouse();
  // The key is queued before the call, since TransferEntry returns only after the box has been
  // answered.
  console.Key(0x1C0D);
  EXPECT_FALSE(TransferEntry(folder / "none.dat", 1, destination, 0));
  EXPECT_EQ(console.PendingSteps(), 0u);
  // "UNABLE TO OPEN SOURCE FILE": 26 characters from column 27 of row 13, white on red.
  EXPECT_EQ(console.Text(27, 13, 26), "UNABLE TO OPEN SOURCE FILE");
  // Both attributes have 4, red, as their background and differ only in the text colour. The
  // frame's corner lies two columns to the left of the text and one row above it.
  EXPECT_EQ(console.Attribute(27, 13), 0x4F);
  EXPECT_EQ(console.Character(25, 12), 201);
  EXPECT_EQ(console.Attribute(25, 12), 0x4E);
}

}  // namespace
