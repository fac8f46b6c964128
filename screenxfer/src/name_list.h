#pragma once
// One list of the file browser: names in the order a byte-wise insertion would give them (a new
// name after every name that compares equal or smaller), held as a chain of ListNodes whose data
// is the list's own copy of the name.

#include <string>
#include <vector>

#include "window/list_node.h"

struct ListedName {
  std::string shown;  // as the list shows it: directories upper case, files lower case
  std::string real;   // as the file system has it, for every operation on it
};

class NameList {
 public:
  // Replaces the list with these names, sorted stably by their shown form.
  void Assign(std::vector<ListedName> names);
  void Clear();

  int Count() const { return static_cast<int>(names_.size()); }
  const ListNode* First() const { return nodes_.empty() ? nullptr : &nodes_.front(); }
  // The node of the name at a 0-based index, from which the chain goes on; null past the end.
  const ListNode* NodeAt(int index) const;
  const ListedName& At(int index) const { return names_[index]; }

 private:
  std::vector<ListedName> names_;
  std::vector<ListNode> nodes_;  // nodes_[i] holds names_[i] and links to nodes_[i + 1]
};

inline const ListedName& NameOf(const ListNode& node) { return *static_cast<const ListedName*>(node.GetData()); }
