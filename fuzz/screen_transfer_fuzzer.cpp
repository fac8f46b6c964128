// The all-or-nothing write of a record, stopped as a crash would stop it: a destination of any
// length and bytes (or none), any entry, a stop after any step of the write and, sometimes,
// another stop inside the recovery. After the next opening has recovered, the file must be
// exactly the old one (or still missing) or exactly the new one, and no journal may be left.
//
// Input: a byte choosing whether the file exists, two bytes of length, a byte of entry, the
// step to stop after (past the last: no stop), whether the recovery stops too, then the
// destination's bytes and the record's (repeated when short).
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/write_steps.h"
#include "screenfile/screen_file.h"
#include "testsupport/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

struct Stopped {};

Bytes Filled(FuzzedDataProvider& input, std::size_t size, std::uint8_t seed) {
  const Bytes given = input.ConsumeBytes<std::uint8_t>(size);
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = given.empty() ? static_cast<std::uint8_t>(i * 7 + seed) : given[i % given.size()];
  }
  return bytes;
}

// What the file must hold after a whole write: the model of where a record goes.
// The file after the write, or nothing where the write is refused: no record is appended after
// bytes that are no whole record.
std::optional<Bytes> Written(const std::optional<Bytes>& before, std::int16_t entry, const ScreenRecordBytes& record) {
  Bytes after = before.value_or(Bytes{});
  const std::size_t length = after.size();
  const std::size_t recordSize = kScreenRecordSize;
  const bool overwrites = entry >= 1 && static_cast<std::size_t>(entry - 1) * recordSize < length;
  if (!overwrites && length % recordSize != 0) return std::nullopt;
  const std::size_t position = overwrites ? static_cast<std::size_t>(entry - 1) * recordSize : length;
  after.resize(std::max(after.size(), position + recordSize), 0);
  std::copy(record.begin(), record.end(), after.begin() + static_cast<std::ptrdiff_t>(position));
  return after;
}

std::optional<Bytes> Contents(const std::string& file) {
  if (!fs::exists(file)) return std::nullopt;
  const std::optional<FileHandle> handle = FileHandle::OpenForReading(file);
  if (!handle) std::abort();
  Bytes bytes(static_cast<std::size_t>(handle->Length().value_or(0)));
  handle->ReadAt(0, bytes);
  return bytes;
}

void StopAt(std::optional<WriteStep> step) {
  SetWriteStepObserver([step](WriteStep passed) {
    if (passed == step) throw Stopped{};
  });
}

void Recover(const std::string& file) {
  FileFailure ignored;
  OpenScreenFile(file, &ignored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const bool exists = input.ConsumeBool();
  const std::size_t length = input.ConsumeIntegralInRange<std::size_t>(0, 5 * kScreenRecordSize);
  const auto entry = static_cast<std::int16_t>(input.ConsumeIntegralInRange<int>(-2, 8));
  const std::size_t stepIndex = input.ConsumeIntegralInRange<std::size_t>(0, std::size(kWriteSteps));
  const std::optional<WriteStep> stop =
      stepIndex < std::size(kWriteSteps) ? std::optional(kWriteSteps[stepIndex]) : std::nullopt;
  const bool recoveryStops = input.ConsumeBool();

  // On a memory file system when there is one, so that the flushes cost nothing.
  const ScratchFolder folder(ScratchPlace::kMemory);
  const std::string file = folder / "dst.dat";
  const std::string journal = file + "-journal";
  std::optional<Bytes> before;
  if (exists) {
    before = Filled(input, length, 1);
    const std::optional<FileHandle> created = FileHandle::CreateNew(file);
    if (!created || !created->WriteAt(0, *before)) std::abort();
  }
  ScreenRecordBytes record;
  const Bytes recordBytes = Filled(input, kScreenRecordSize, 2);
  std::copy(recordBytes.begin(), recordBytes.end(), record.begin());
  const std::optional<Bytes> after = Written(before, entry, record);

  bool stopped = false;
  StopAt(stop);
  try {
    // Nothing here can fail but the refusal.
    if (WriteScreenRecord(file, entry, record) != after.has_value()) std::abort();
  } catch (const Stopped&) {
    stopped = true;
  }
  const bool finished = after && (!stopped || stop == WriteStep::kJournalRemoved);
  if (recoveryStops) {
    StopAt(WriteStep::kRolledBack);
    try {
      Recover(file);
    } catch (const Stopped&) {
    }
  }
  SetWriteStepObserver(nullptr);
  Recover(file);

  const std::optional<Bytes> now = Contents(file);
  // A creation stopped before its journal named the file it made leaves that file empty: with
  // nothing to tell it from another's, the recovery removes nothing.
  const bool leftEmpty = !before && now && now->empty();
  if (finished ? now != after : (now != before && !leftEmpty)) std::abort();
  if (fs::exists(journal)) std::abort();
  return 0;
}
