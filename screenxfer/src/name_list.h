#pragma once
// One list of the file browser: names in the order of name_order.h, held as a chain of
// ListNodes whose data is the list's own copy of the name's real bytes. The names live in one
// arena, and they are put in order only as far as they are looked at, so that the first
// picture of a directory of a million names costs little more than reading it.

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

#include "shown_name.h"
#include "sorted_on_demand.h"
#include "window/list_node.h"

// Names as they are read, before they are put in order.
class CollectedNames {
 public:
  explicit CollectedNames(LetterCase shownCase);
  void Add(std::string_view real);

 private:
  friend class NameList;
  LetterCase case_;
  std::unique_ptr<std::pmr::monotonic_buffer_resource> arena_;
  std::vector<ListNode> nodes_;  // each one's data is a terminated name in the arena
};

class NameList {
 public:
  NameList() : names_(LetterCase::kLower) {}
  // Replaces the list with these names.
  void Assign(CollectedNames names);

  int Count() const { return static_cast<int>(names_.nodes_.size()); }
  // The node of the name at a 0-based index, from which the chain goes on in order for at
  // least that many rows (or to the end); null outside the list.
  const ListNode* RowsFrom(int index, int rows);
  // The real name at a 0-based index inside the list.
  std::string_view RealAt(int index) { return RealOf(*RowsFrom(index, 1)); }

  static std::string_view RealOf(const ListNode& node) { return static_cast<const char*>(node.GetData()); }
  std::string ShownOf(const ListNode& node) const { return ShownName(RealOf(node), names_.case_); }

 private:
  CollectedNames names_;
  SortedOnDemand order_;
};
