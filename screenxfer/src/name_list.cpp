#include "name_list.h"

#include <algorithm>

void NameList::Assign(std::vector<ListedName> names) {
  Clear();
  names_ = std::move(names);
  std::stable_sort(names_.begin(), names_.end(),
                   [](const ListedName& a, const ListedName& b) { return a.shown < b.shown; });
  nodes_.resize(names_.size());
  for (std::size_t i = 0; i < names_.size(); ++i) {
    nodes_[i].SetData(&names_[i]);
    nodes_[i].SetNext(i + 1 < names_.size() ? &nodes_[i + 1] : nullptr);
  }
}

void NameList::Clear() {
  nodes_.clear();
  names_.clear();
}

const ListNode* NameList::NodeAt(int index) const {
  return index >= 0 && index < Count() ? &nodes_[index] : nullptr;
}
