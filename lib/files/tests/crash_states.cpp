/*
 * Works out what a crash could leave in a folder and tests that recovery copes with it. Recorded
 * operations are replayed in memory on an image of the folder, prefix by prefix, with unflushed
 * ones dropped or torn. Each resulting image is then put on disk, recovered and judged by the
 * caller's test, and the same is done for crashes during the recovery itself. The folder must
 * still hold the recorded run's files when the check begins, because their identities are read
 * from it.
 */
#include "crash_states.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "files/file_handle.h"
#include "files/record_journal.h"
#include "testsupport/file_bytes.h"
#include "util/utf8_path.h"

namespace {

namespace fs = std::filesystem;
using Kind = FileOperationKind;

constexpr std::int64_t kTearSizes[] = {512, 4096};

// Bytes [from, to) of a write reach the file; the whole of any other operation.
struct Piece {
  std::size_t from = 0;
  std::size_t to = SIZE_MAX;
};

void Apply(FolderImage& image, const RecordedOperation& operation, Piece piece = {}) {
  const auto file = image.find(operation.path);
  switch (operation.kind) {
    case Kind::kCreate: image.try_emplace(operation.path); return;
    case Kind::kRemove: image.erase(operation.path); return;
    case Kind::kRename:
      // The file can be missing because this state lost the operation that made it; later
      // operations on that path then do nothing.
      if (file == image.end()) return;
      image[operation.target] = std::move(file->second);
      image.erase(operation.path);
      return;
    case Kind::kWrite: {
      if (file == image.end()) return;
      const std::size_t to = std::min(piece.to, operation.bytes.size());
      std::vector<std::uint8_t>& bytes = file->second;
      const auto end = static_cast<std::size_t>(operation.offset) + to;
      // Any gap before the written bytes reads as zeros. With only the second piece of a 1000-byte
      // write at offset 0, split at 512, a new file is 1000 bytes long and its first 512 are zero.
      if (bytes.size() < end) bytes.resize(end, 0);
      std::copy(operation.bytes.begin() + static_cast<std::ptrdiff_t>(piece.from),
                operation.bytes.begin() + static_cast<std::ptrdiff_t>(to),
                bytes.begin() + operation.offset + static_cast<std::int64_t>(piece.from));
      return;
    }
    case Kind::kTruncate:
      // For a truncation the offset carries the new length, and a longer one pads with zeros.
      if (file != image.end()) file->second.resize(static_cast<std::size_t>(operation.offset), 0);
      return;
    // A flush changes no image; it counts only in Lasting.
    case Kind::kFlush:
    case Kind::kFolderFlush: return;
  }
}

bool ChangesData(Kind kind) { return kind == Kind::kWrite || kind == Kind::kTruncate; }
bool ChangesNames(Kind kind) { return kind == Kind::kCreate || kind == Kind::kRemove || kind == Kind::kRename; }

// Whether each of the first `count` operations had lasted when the crash came after them.
std::vector<bool> Lasting(const std::vector<RecordedOperation>& operations, std::size_t count) {
  std::vector<bool> lasting(count, true);
  for (std::size_t i = 0; i < count; ++i) {
    const RecordedOperation& changed = operations[i];
    if (!ChangesData(changed.kind) && !ChangesNames(changed.kind)) continue;
    const Kind flush = ChangesData(changed.kind) ? Kind::kFlush : Kind::kFolderFlush;
    const std::string flushed =
        ChangesData(changed.kind) ? changed.path : Utf8OfPath(PathOfUtf8(changed.path).parent_path());
    // Only a flush after the change and within the prefix counts: of the file itself for data, of
    // its parent folder for names. After create, write and file flush, the write has lasted but
    // the create has not; a folder flush as the fourth operation makes both last.
    lasting[i] = std::any_of(operations.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                             operations.begin() + static_cast<std::ptrdiff_t>(count),
                             [&](const RecordedOperation& o) { return o.kind == flush && o.path == flushed; });
  }
  return lasting;
}

using Identities = std::map<std::string, FileIdentity>;

Identities IdentitiesIn(const fs::path& folder) {
  Identities identities;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (const std::optional<FileHandle> file = FileHandle::OpenForReading(Utf8OfPath(entry.path()))) {
      // A file that opens but gives no identity is entered with a default one; one that does not
      // open is left out.
      identities[Utf8OfPath(entry.path())] = file->Identity().value_or(FileIdentity{});
    }
  }
  return identities;
}

// A creation journal names its file by device and inode, which a state put back as new files
// cannot keep. One that names the file the recorded run created is given the identity of the
// file now at that name, which in a crash state can only be the same file.
void KeepCreatedIdentities(const fs::path& folder, const Identities& recorded) {
  const Identities now = IdentitiesIn(folder);
  for (const auto& [path, identity] : now) {
    if (!path.ends_with(kJournalSuffix)) continue;
    std::optional<RecordJournal> journal = DecodeJournal(ReadBytes(path));
    const std::string file = path.substr(0, path.size() - std::string_view(kJournalSuffix).size());
    // Left as they are: a journal that does not decode, as a torn one may not, one for a file that
    // existed before the run, and one that names another file than the recorded run's.
    if (!journal || journal->fileExisted || !now.contains(file) || !recorded.contains(file) ||
        journal->created != recorded.at(file)) {
      continue;
    }
    journal->created = now.at(file);
    WriteBytes(path, EncodeJournal(*journal));
  }
}

}  // namespace

FolderImage ImageOf(const fs::path& folder) {
  FolderImage image;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    image[Utf8OfPath(entry.path())] = ReadBytes(Utf8OfPath(entry.path()));
  }
  return image;
}

void PutImage(const fs::path& folder, const FolderImage& image) {
  // Emptied first, so that no file from the state before is taken for part of this one.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
  for (const auto& [path, bytes] : image) WriteBytes(path, bytes);
}

std::set<FolderImage> CrashStates(const FolderImage& before, const std::vector<RecordedOperation>& operations) {
  std::set<FolderImage> states;
  // The prefix with each operation kept when keep says so, one of them perhaps only in part.
  const auto state = [&](std::size_t count, const auto& keep, std::optional<std::size_t> torn = {}, Piece piece = {}) {
    FolderImage image = before;
    for (std::size_t i = 0; i < count; ++i) {
      // An operation that failed is taken to have changed nothing.
      if (operations[i].error != 0) continue;
      // An empty torn equals no index. The torn operation is applied in part even where keep would
      // drop it.
      if (torn == i) {
        Apply(image, operations[i], piece);
      } else if (keep(i)) {
        Apply(image, operations[i]);
      }
    }
    // Many choices end in the same image, and the set keeps one of each.
    states.insert(std::move(image));
  };
  // From a crash before the first operation, count 0, to one after the last.
  for (std::size_t count = 0; count <= operations.size(); ++count) {
    const std::vector<bool> lasting = Lasting(operations, count);
    const auto all = [](std::size_t) { return true; };
    const auto lasted = [&](std::size_t i) { return lasting[i]; };
    state(count, all);
    state(count, lasted);
    for (std::size_t lost = 0; lost < count; ++lost) {
      if (lasting[lost]) continue;
      // Each unflushed operation is once the only one lost and once the only one kept beside those
      // that lasted. This grows with the number of operations, where trying every subset would
      // double with each.
      state(count, [&](std::size_t i) { return i != lost; });
      state(count, [&](std::size_t i) { return lasting[i] || i == lost; });
      const RecordedOperation& write = operations[lost];
      if (write.kind != Kind::kWrite) continue;
      for (const std::int64_t tear : kTearSizes) {
        // Cuts fall on multiples of tear in the file, strictly inside the write, so neither piece
        // is empty. For 1000 bytes at offset 100 and a tear of 512, they fall at 512 and 1024,
        // which are splits 412 and 924; a tear of 4096 gives none.
        for (std::int64_t at = (write.offset / tear + 1) * tear;
             at < write.offset + static_cast<std::int64_t>(write.bytes.size()); at += tear) {
          const auto split = static_cast<std::size_t>(at - write.offset);
          for (const Piece piece : {Piece{0, split}, Piece{split, SIZE_MAX}}) {
            state(count, all, lost, piece);
            state(count, lasted, lost, piece);
          }
        }
      }
    }
  }
  return states;
}

CrashCheck CheckCrashStates(const fs::path& folder, const FolderImage& before,
                            const std::vector<RecordedOperation>& operations, const std::function<void()>& recover,
                            const std::function<bool()>& whole) {
  CrashCheck check;
  // Read before the first put, which replaces these files with new ones.
  const Identities recorded = IdentitiesIn(folder);
  const auto put = [&](const FolderImage& state) {
    PutImage(folder, state);
    KeepCreatedIdentities(folder, recorded);
  };
  const auto recoveredWhole = [&](const FolderImage& state) {
    put(state);
    recover();
    return whole();
  };
  const std::set<FolderImage> states = CrashStates(before, operations);
  check.states = states.size();
  for (const FolderImage& state : states) {
    if (!recoveredWhole(state)) ++check.unrecovered;
    // Put back, since the recovery just tried has changed the folder, and done before the recorder
    // starts so that it is no part of the recovery.
    put(state);
    std::vector<RecordedOperation> recovery;
    {
      FileOperationRecorder recorder;
      recover();
      recovery = recorder.Operations();
    }
    // The state is now the starting image and the recovery's own operations are what the crash
    // cuts short.
    const std::set<FolderImage> second = CrashStates(state, recovery);
    check.statesInRecovery += second.size();
    for (const FolderImage& secondState : second) {
      // Failures after a first and a second crash add to the same count.
      if (!recoveredWhole(secondState)) ++check.unrecovered;
    }
  }
  return check;
}

// No value gives false, as does a file with any bytes; only a present, empty one gives true.
bool LeftByUnnamedCreation(const std::optional<std::vector<std::uint8_t>>& bytes) { return bytes && bytes->empty(); }
