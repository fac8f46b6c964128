#pragma once
// A sequence put in order only where it is looked at: Place puts the items of a range where a
// full sort would put them, and each later Place builds on what the earlier ones learnt. The
// first rows of a long list, or its last ones, then cost about one pass over it instead of a
// sort of all of it.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>

class SortedOnDemand {
 public:
  struct Range {
    std::size_t first = 0;
    std::size_t last = 0;  // past the end
  };

  // Forgets all order: the sequence holds count items in any order.
  void Reset(std::size_t count) {
    segments_ = {{0, false}, {count, true}};
    placed_ = 0;
  }
  std::size_t Placed() const { return placed_; }
  bool IsPlaced(std::size_t first, std::size_t last) const {
    if (first >= last) return true;
    auto segment = std::prev(segments_.upper_bound(first));
    for (; segment->first < last; ++segment) {
      if (!segment->second) return false;
    }
    return true;
  }

  // Puts the items [first, last) of the sequence that begins at items in their places, and
  // tells which items have come to their places (some beyond the range too, at most all of
  // them between the first and the last item told).
  template <typename Iterator, typename Less>
  Range Place(Iterator items, std::size_t first, std::size_t last, Less less) {
    newlyPlaced_ = {};
    if (IsPlaced(first, last)) return newlyPlaced_;
    Cut(items, first, less);
    Cut(items, last, less);
    for (auto segment = segments_.find(first); segment->first < last; ++segment) {
      if (segment->second) continue;
      const std::size_t end = std::next(segment)->first;
      std::sort(items + segment->first, items + end, less);
      Sorted(segment, end);
    }
    return newlyPlaced_;
  }

 private:
  using Segments = std::map<std::size_t, bool>;

  // Splits the segment around position so that a segment starts there. A short piece at either
  // end comes out sorted as well, from one pass that keeps only the smallest (or largest) items.
  template <typename Iterator, typename Less>
  void Cut(Iterator items, std::size_t position, Less less) {
    auto after = segments_.upper_bound(position);
    auto segment = std::prev(after);
    if (segment->first == position) return;
    const std::size_t begin = segment->first;
    const std::size_t end = after->first;
    if (segment->second) {
      segments_.emplace_hint(after, position, true);
      return;
    }
    auto cut = segments_.emplace_hint(after, position, false);
    if ((position - begin) * kShortPiece <= end - begin) {
      std::partial_sort(items + begin, items + position, items + end, less);
      Sorted(segment, position);
    } else if ((end - position) * kShortPiece <= end - begin) {
      const auto reversed = std::make_reverse_iterator(items + end);
      std::partial_sort(reversed, reversed + (end - position), std::make_reverse_iterator(items + begin),
                        [&](const auto& a, const auto& b) { return less(b, a); });
      Sorted(cut, end);
    } else {
      std::nth_element(items + begin, items + position, items + end, less);
    }
  }

  void Sorted(Segments::iterator segment, std::size_t end) {
    segment->second = true;
    placed_ += end - segment->first;
    if (newlyPlaced_.first == newlyPlaced_.last) {
      newlyPlaced_ = {segment->first, end};
    } else {
      newlyPlaced_ = {std::min(newlyPlaced_.first, segment->first), std::max(newlyPlaced_.last, end)};
    }
  }

  // A piece at most this part of its segment is sorted in the cut.
  static constexpr std::size_t kShortPiece = 16;

  // Each key begins a segment that runs to the next key: its items belong after every item of
  // the segments before it and before every item of those after it; true when it is sorted.
  // The last key is the end of the sequence.
  Segments segments_ = {{0, true}};
  std::size_t placed_ = 0;
  Range newlyPlaced_;
};
