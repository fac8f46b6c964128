// Every bundled sample entry goes out to each art format and comes back as the same record.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "art_formats.h"
#include "testsupport/file_bytes.h"
#include "testsupport/screen_files.h"

namespace {

// Damaged colour bytes read as the preview shows them.
TEST(ArtPicture, ColourBytesFollowThePreviewsRules) {
  // All zeros, so the characters of the cells are 0 and only the colour bytes below differ.
  RecordBytes record(kScreenRecordSize, 0);
  const auto put = [&record](int column, std::uint8_t foreground, std::uint8_t background) {
    record[static_cast<std::size_t>(RecordCellOffset(column, 0))] = foreground;
    record[static_cast<std::size_t>(RecordCellOffset(column, 0)) + 1] = background;
  };
  put(0, 14, 3);
  put(1, 16 + 12, 4);  // blinking light red
  put(2, 40, 9);       // above 31: no blink, low four bits
  put(3, 7, 21);       // a background past 15: low three bits
  // In numbers: 16 + 12 = 28 lies in 16 to 31, so it blinks with colour 12; 40 & 15 = 8; 21 & 7 =
  // 5. Background 9 is within 15 and stays 9.
  const ArtPicture picture = PictureOfRecord(RecordSpan(record.data(), kScreenRecordSize));
  EXPECT_EQ(picture.At(0, 0), (ArtCell{0, 14, 3, false}));
  EXPECT_EQ(picture.At(1, 0), (ArtCell{0, 12, 4, true}));
  EXPECT_EQ(picture.At(2, 0), (ArtCell{0, 8, 9, false}));
  EXPECT_EQ(picture.At(3, 0), (ArtCell{0, 7, 5, false}));
}

// Runs once for each art format; the parameter picks both the writer and the reader.
class SampleRoundTrip : public testing::TestWithParam<ArtFormat> {};

TEST_P(SampleRoundTrip, EveryEntryComesBackByteForByte) {
  int entries = 0;
  for (const char* file : {"worlds.dat", "towns.dat", "dungeon.dat"}) {
    const std::vector<std::uint8_t> bytes = ReadBytes((std::filesystem::path(SAMPLES_DIR) / file).string());
    ASSERT_GT(bytes.size(), 0u) << file;
    // entry starts again at 1 in each file, while entries runs on over all three for the count at
    // the end.
    for (int entry = 1; entry <= static_cast<int>(bytes.size() / kScreenRecordSize); ++entry, ++entries) {
      SCOPED_TRACE(std::string(file) + " entry " + std::to_string(entry));
      const RecordBytes original = EntryOf(bytes, entry);
      // The span only points into original, which must outlive it.
      const RecordSpan record(original.data(), kScreenRecordSize);
      const std::vector<std::uint8_t> art = ArtBytes(GetParam(), PictureOfRecord(record), StoredName(record));
      const ReadArt back = ReadArtBytes(GetParam(), art);

      // The import goes onto a copy of the original, as it would over an existing entry. Bytes
      // that the art does not carry are therefore equal from the start; what is tested is that the
      // picture and the name are written back exactly and nothing beside them is disturbed.
      RecordBytes imported = original;
      const MutableRecordSpan target(imported.data(), kScreenRecordSize);
      PutPicture(back.picture, target);
      // Art that brings no title leaves the stored name as it was.
      if (!back.title.empty()) SetStoredName(target, back.title);
      EXPECT_EQ(back.cutCells, 0);
      // A mismatch ends the test for this format at the first bad entry, which the trace names.
      ASSERT_EQ(imported, original);
    }
  }
  // 43 entries in all, so a sample that lost records cannot pass by being looped over less often.
  EXPECT_EQ(entries, 6 + 12 + 25);
}

INSTANTIATE_TEST_SUITE_P(Formats, SampleRoundTrip,
                         testing::Values(ArtFormat::kAnsi, ArtFormat::kBinaryText, ArtFormat::kXBin),
                         [](const testing::TestParamInfo<ArtFormat>& param) {
                           // Test names may hold only letters, digits and underscores, so each
                           // format is spelled out as one plain word.
                           return std::string(param.param == ArtFormat::kAnsi         ? "Ansi"
                                              : param.param == ArtFormat::kBinaryText ? "BinaryText"
                                                                                      : "XBin");
                         });

}  // namespace
