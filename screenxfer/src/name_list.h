#pragma once
// One list of the file browser: names in byte-wise order of their shown forms (names that show
// alike in the order of their real bytes, so that they keep their places from one reading to the
// next), held as a chain of ListNodes whose data is the list's own copy of the name. The characters of all names live in one block, so that a
// directory of a hundred thousand names is read and sorted without a pause.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "window/list_node.h"

// A name as the list shows it (code page 437; directories upper case, files lower case) and as
// the file system has it (its bytes), for every operation on it. Both are terminated; the real
// form follows the shown one.
class ListedName {
 public:
  ListedName(const char* shown, std::uint32_t shownLength, std::uint32_t realLength)
      : shown_(shown), shownLength_(shownLength), realLength_(realLength) {}
  std::string_view Shown() const { return {shown_, shownLength_}; }
  std::string_view Real() const { return {shown_ + shownLength_ + 1, realLength_}; }

 private:
  const char* shown_;
  std::uint32_t shownLength_;
  std::uint32_t realLength_;
};

// Names as they are read, before they are sorted: each one's shown form, a zero, its real form
// and a zero, one after the other.
class CollectedNames {
 public:
  // The shown form is the real one as its glyphs (shown_name.h), with the letters of one case
  // turned into the other.
  enum class Case { kUpper, kLower };
  void Add(std::string_view real, Case shownCase);

 private:
  friend class NameList;
  struct Span {
    std::uint32_t start;  // of the shown form
    std::uint32_t shownLength;
    std::uint32_t realLength;
  };
  std::string characters_;
  std::vector<Span> spans_;
};

class NameList {
 public:
  // Replaces the list with these names, sorted.
  void Assign(CollectedNames names);
  void Clear();

  int Count() const { return static_cast<int>(names_.size()); }
  // The node of the name at a 0-based index, from which the chain goes on; null outside the list.
  const ListNode* NodeAt(int index) const;
  const ListedName& At(int index) const { return names_[static_cast<std::size_t>(index)]; }

 private:
  std::string characters_;
  std::vector<ListedName> names_;
  std::vector<ListNode> nodes_;  // nodes_[i] holds names_[i] and links to nodes_[i + 1]
};

inline const ListedName& NameOf(const ListNode& node) { return *static_cast<const ListedName*>(node.GetData()); }
