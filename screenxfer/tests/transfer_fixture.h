#pragma once
// A source and a destination screen file of three entries each, and the copies' failures, which
// each system adds cases of its own to.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "testsupport/scratch_folder.h"
#include "testsupport/screen_files.h"

class TransferTest : public ::testing::Test {
 protected:
  ScratchFolder folder;
  const std::string source = folder / "src.dat";
  const std::string destination = folder / "dst.dat";
  const std::vector<RecordBytes> sourceRecords = {MakeRecord("Alpha", 1), MakeRecord("Beta", 2),
                                                  MakeRecord("Gamma", 3)};
  const std::vector<RecordBytes> destinationRecords = {MakeRecord("One", 11), MakeRecord("Two", 12),
                                                       MakeRecord("Three", 13)};

  void SetUp() override {
    WriteScreenFile(source, sourceRecords);
    WriteScreenFile(destination, destinationRecords);
  }

  std::vector<RecordBytes> DestinationWith(int entry, const RecordBytes& record) const {
    std::vector<RecordBytes> records = destinationRecords;
    if (entry > static_cast<int>(records.size())) {
      records.push_back(record);
    } else {
      records[static_cast<std::size_t>(entry - 1)] = record;
    }
    return records;
  }

  // Without a terminal: the transfer fails and says so on the standard error, in one line.
  static void ExpectSaid(const std::function<bool()>& transfer, const std::string& said) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(transfer());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "screenxfer: " + said + "\n");
  }
};

// A copy of source entry sourceEntry to the end of the destination, once arrange has changed them.
struct FailureCase {
  const char* what;
  std::function<void(const ScratchFolder&, std::string& source, std::string& destination)> arrange;
  std::int16_t sourceEntry;
  std::string_view message;
  bool destinationExistsAfter;
};

inline std::ostream& operator<<(std::ostream& out, const FailureCase& c) { return out << c.what; }

class TransferFailureTest : public TransferTest, public ::testing::WithParamInterface<FailureCase> {};
