// Item records of arbitrary bytes (length bytes over their room, any numbers, any flags) through
// the real item form: shown, left for the next record and back, and finished, all without an
// edit. Both records must come back byte for byte, and on every picture the characters outside
// the value windows must be those of the form on blank records: no text leaves its window.
//
// Input: the first 408 bytes are records 01 and 02 of "items.dat" (zero-filled when shorter).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "console/headless_backend.h"
#include "console/mouse.h"
#include "console/us_keyboard.h"
#include "form_layout.h"
#include "item_editor.h"
#include "item_file.h"
#include "item_files.h"
#include "item_record.h"
#include "testsupport/scratch_folder.h"

namespace {

constexpr std::size_t kRecords = 2;
using FileBytes = std::vector<std::uint8_t>;
using Pictures = std::vector<ScreenBuffer>;

// Runs the form on a file of these bytes: next record, previous record, finish.
Pictures ShowAndSave(const FileBytes& file) {
  WriteItemFile(file);
  HeadlessBackend console;
  const ScopedBackend installed(console);
  InitMouse();
  ShowMouse();
  console.Key(WordForKey(PcKey::kTab, {}).value())
      .Key(WordForKey(PcKey::kTab, {.shift = true}).value())
      .Key(WordForKey(PcKey::kEsc, {}).value());
  Pictures pictures;
  console.OnPresent([&](const ScreenModel& screen) { pictures.push_back(screen.cells); });
  ScreenBuffer background{};
  if (RunItemEditor(&background) != EditorOutcome::kSaved) std::abort();
  return pictures;
}

bool InValueWindow(int column, int row) {
  for (const WindowPlacement& placement : FormLayout()) {
    if (placement.look == Look::kValue && column >= placement.left && column <= placement.right &&
        row >= placement.top && row <= placement.bottom) {
      return true;
    }
  }
  return false;
}

void CheckCharactersOutsideValues(const Pictures& pictures, const Pictures& blank) {
  if (pictures.size() != blank.size()) std::abort();
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        if (InValueWindow(column, row)) continue;
        const auto at = static_cast<std::size_t>(CellOffset(column, row));
        if (pictures[i][at] != blank[i][at]) std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const InScratchFolder scratch;
  static const Pictures blank = ShowAndSave(FileBytes(kRecords * kItemRecordBytes, 0));
  FileBytes file(kRecords * kItemRecordBytes, 0);
  std::copy_n(data, std::min(size, file.size()), file.begin());
  const Pictures pictures = ShowAndSave(file);
  if (ReadItemFile() != file) std::abort();
  CheckCharactersOutsideValues(pictures, blank);
  return 0;
}
