#include "name_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated_names.h"

namespace {

// Every stretch of rows a user can bring into view, in an order that builds on what the ones
// before put in order: the first rows, a walk on past them, pages, the end, back from the end,
// the middle and the start again.
std::vector<int> LookedAtRows(int count) {
  std::vector<int> tops = {0};
  for (int top = 1; top < 200; ++top) tops.push_back(top);
  for (int top = 200; top < 2000; top += 9) tops.push_back(top);
  for (int top : {count - 10, count - 19, count - 500, count / 2, count / 2 - 1, count / 3, 7, 0}) tops.push_back(top);
  return tops;
}

class NameListTest : public ::testing::TestWithParam<LetterCase> {};

TEST_P(NameListTest, RowsComeInTheOrderOfAFullSortWhereverTheyAreLookedAt) {
  const std::vector<std::string> names = GeneratedNames(5000);
  const std::vector<std::string> sorted = FullySorted(names, GetParam());
  CollectedNames collected(GetParam());
  for (const std::string& name : names) collected.Add(name);
  NameList list;
  list.Assign(std::move(collected));
  ASSERT_EQ(list.Count(), static_cast<int>(names.size()));
  for (int top : LookedAtRows(list.Count())) {
    const ListNode* node = list.RowsFrom(top, 10);
    for (int row = 0; row < 10 && top + row < list.Count(); ++row, node = node->GetNext()) {
      ASSERT_NE(node, nullptr) << top << "+" << row;
      ASSERT_EQ(NameList::RealOf(*node), sorted[static_cast<std::size_t>(top + row)]) << top << "+" << row;
      EXPECT_EQ(list.ShownOf(*node), ShownName(sorted[static_cast<std::size_t>(top + row)], GetParam()));
    }
  }
  EXPECT_EQ(list.RealAt(list.Count() - 1), sorted.back());
  EXPECT_EQ(list.RowsFrom(list.Count() - 1, 10)->GetNext(), nullptr);
  EXPECT_EQ(list.RowsFrom(list.Count(), 10), nullptr);
  EXPECT_EQ(list.RowsFrom(-1, 10), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothCases, NameListTest, ::testing::Values(LetterCase::kUpper, LetterCase::kLower));

TEST(NameList, AnEmptyListHasNoRows) {
  NameList list;
  list.Assign(CollectedNames(LetterCase::kLower));
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.RowsFrom(0, 10), nullptr);
}

}  // namespace
