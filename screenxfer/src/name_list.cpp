#include "name_list.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <memory_resource>
#include <string_view>
#include <utility>
#include <vector>

#include "name_order.h"

namespace {

// Whatever is put in order is put in order with this much room on either side at least, and
// with as much room again as is in order already, so that a user who walks on through the list
// does not pay a pass over it at every step.
constexpr std::size_t kLeastRoom = 64;

}  // namespace

CollectedNames::CollectedNames(LetterCase shownCase)
    : case_(shownCase), arena_(std::make_unique<std::pmr::monotonic_buffer_resource>()) {}

void CollectedNames::Add(std::string_view real) {
  char* copy = static_cast<char*>(arena_->allocate(real.size() + 1, 1));
  std::memcpy(copy, real.data(), real.size());
  copy[real.size()] = '\0';
  nodes_.emplace_back().SetData(copy);
}

void NameList::Assign(CollectedNames names) {
  names_ = std::move(names);
  order_.Reset(names_.nodes_.size());
}

const ListNode* NameList::RowsFrom(int index, int rows) {
  if (index < 0 || index >= Count()) return nullptr;
  std::vector<ListNode>& nodes = names_.nodes_;
  const std::size_t first = static_cast<std::size_t>(index);
  const std::size_t last = std::min(nodes.size(), first + static_cast<std::size_t>(std::max(rows, 1)));
  if (!order_.IsPlaced(first, last)) {
    const std::size_t room = std::max(kLeastRoom, order_.Placed());
    const std::size_t from = first - std::min(first, room);
    const std::size_t to = std::min(nodes.size(), last + room);
    const LetterCase letterCase = names_.case_;
    const SortedOnDemand::Range placed =
        order_.Place(nodes.begin(), from, to, [letterCase](const ListNode& a, const ListNode& b) {
          return ShowsBefore(static_cast<const char*>(a.GetData()), static_cast<const char*>(b.GetData()), letterCase);
        });
    // Names in their places are never moved again, so their links stay right.
    for (std::size_t i = placed.first; i < placed.last; ++i) {
      nodes[i].SetNext(i + 1 < nodes.size() ? &nodes[i + 1] : nullptr);
    }
  }
  return &nodes[first];
}
