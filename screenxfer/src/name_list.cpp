#include "name_list.h"

#include <algorithm>

#include "shown_name.h"

void CollectedNames::Add(std::string_view real, Case shownCase) {
  const char from = shownCase == Case::kUpper ? 'a' : 'A';
  const char to = shownCase == Case::kUpper ? 'A' : 'a';
  const std::size_t start = characters_.size();
  const std::string shown = ShownName(real);
  spans_.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(shown.size()),
                    static_cast<std::uint32_t>(real.size())});
  characters_.append(shown).append(1, '\0').append(real).append(1, '\0');
  for (std::size_t i = start; i < start + shown.size(); ++i) {
    char& c = characters_[i];
    if (c >= from && c <= from + 25) c = static_cast<char>(c - from + to);
  }
}

void NameList::Assign(CollectedNames names) {
  Clear();
  characters_ = std::move(names.characters_);
  names_.reserve(names.spans_.size());
  for (const auto& [start, shownLength, realLength] : names.spans_) {
    names_.emplace_back(characters_.data() + start, shownLength, realLength);
  }
  // No two real names of a directory are equal, so the order is total.
  std::sort(names_.begin(), names_.end(), [](const ListedName& a, const ListedName& b) {
    return a.Shown() != b.Shown() ? a.Shown() < b.Shown() : a.Real() < b.Real();
  });
  nodes_.resize(names_.size());
  for (std::size_t i = 0; i < names_.size(); ++i) {
    nodes_[i].SetData(&names_[i]);
    nodes_[i].SetNext(i + 1 < names_.size() ? &nodes_[i + 1] : nullptr);
  }
}

void NameList::Clear() {
  nodes_.clear();
  names_.clear();
  characters_.clear();
}

const ListNode* NameList::NodeAt(int index) const {
  return index >= 0 && index < Count() ? &nodes_[static_cast<std::size_t>(index)] : nullptr;
}
