// The item table's JSON reader on any text: the table is refused with a message of bounded length
// (however deep or long the input), and the records stay as they were; or the records it wrote,
// exported as JSON again, import to the same records.
//
// Input: the text of a JSON table, imported over 99 records of fixed random bytes.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "item_export.h"
#include "item_import.h"
#include "item_table_fuzzing.h"

namespace {

using Records = std::vector<ItemRecord>;

// Our words, the parser's shortened account and two quoted pieces of the input at most.
constexpr std::size_t kLongestReason = 600;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Records starting = StartingRecords();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Records records = starting;
  if (const std::optional<ImportRefusal> refusal = ImportJson(text, records)) {
    Require(records == starting);
    Require(refusal->reason.size() <= kLongestReason);
    return 0;
  }
  Records again(kItemCount);
  Require(!ImportJson(ItemsAsJson(records), again) && again == records);
  return 0;
}
