#pragma once
// What the tests of the journal's trust share: well-formed journals that only where they lie and
// what they say betray, the cases of what lies at a journal's name, and the fixtures.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "files/record_journal.h"
#include "screen_file_fixture.h"
#include "screenfile/screen_file.h"
#include "testsupport/file_bytes.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"
#include "write_cases.h"

// Outside any anonymous namespace: the tests of several files share these fixtures.

inline constexpr std::uint64_t kRecord = kScreenRecordSize;

inline const RecordBytes kPlanted = MakeRecord("Planted", 7);

// Well formed, with a checksum that holds: only where it lies and what it says can betray it.
inline std::vector<std::uint8_t> JournalBytes(std::uint64_t oldLength, std::uint64_t offset,
                                              std::vector<std::uint8_t> kept) {
  return EncodeJournal(
      {.fileExisted = true, .oldLength = oldLength, .offset = offset, .oldBytes = std::move(kept), .created = {}});
}

// Entry 2 would become the planted record.
inline std::vector<std::uint8_t> PlantedJournal() { return JournalBytes(3 * kRecord, kRecord, kPlanted); }

// The records' bytes one after another, as a journal keeps them.
inline std::vector<std::uint8_t> Kept(const std::vector<RecordBytes>& records) { return Concatenated(records); }

// The longest journal that a write of a file of three records may leave: one that keeps all the
// bytes of a removal from a file of four.
inline constexpr std::uint64_t kLongestOfThree = 37 + 4 * kRecord + 4;

struct Paths {
  std::string file;
  std::string journal;
  std::string elsewhere;  // a place in the folder for what the journal's name may point to
};

struct UntrustedCase {
  const char* name;
  std::function<bool(const Paths&)> plant;  // false: cannot be set up here
  const char* why;
};

inline void PrintTo(const UntrustedCase& c, std::ostream* out) { *out << c.name; }

// What is at a name, to see that nothing there changed: its kind, and its bytes or target.
inline std::string WhatIsAt(const std::string& path) {
  const std::filesystem::file_status status = std::filesystem::symlink_status(path);
  switch (status.type()) {
    case std::filesystem::file_type::symlink: return "link to " + std::filesystem::read_symlink(path).string();
    case std::filesystem::file_type::regular: {
      const std::vector<std::uint8_t> bytes = ReadBytes(path);
      return "file of " + std::to_string(std::filesystem::hard_link_count(path)) +
             " names: " + std::string(bytes.begin(), bytes.end());
    }
    case std::filesystem::file_type::fifo: return "pipe";
    case std::filesystem::file_type::directory: return "folder";
    default: return "something else";
  }
}

class UntrustedJournal : public testing::TestWithParam<UntrustedCase> {
 protected:
  ScratchFolder folder;
  Paths paths{folder / "worlds.dat", folder / "worlds.dat-journal", folder / "elsewhere"};
  std::string other = folder / "other.dat";

  void SetUp() override {
    WriteScreenFile(paths.file, kThree);
    WriteScreenFile(other, {kNew});
    if (!GetParam().plant(paths)) GTEST_SKIP() << "only root can give a file to another user";
  }

  void ExpectRefused(const std::optional<ScreenFileFailure>& failure) const {
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, ScreenFileFailure::Kind::kUntrustedJournal);
    ASSERT_TRUE(failure->untrustedJournal);
    EXPECT_EQ(failure->untrustedJournal->journal, paths.journal);
    EXPECT_EQ(failure->untrustedJournal->why, GetParam().why);
    EXPECT_EQ(failure->reason, "journal " + paths.journal + " not used: " + GetParam().why);
  }
};

// A screen file of three records whose journal is to be trusted.
class TrustedJournal : public ScreenFileTest {};
