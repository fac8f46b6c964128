#include "name_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <utility>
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

// The row a look starts at after the one before: a key or a click, chosen at random among what a
// user does (a row or a page on or back, Home, End, the scroll bar's thumb anywhere), sometimes
// just outside the list.
int NextTop(int top, int count, std::mt19937& random) {
  const int move = std::uniform_int_distribution<int>(0, 7)(random);
  switch (move) {
    case 0: return top + 1;
    case 1: return top - 1;
    case 2: return top + 10;
    case 3: return top - 10;
    case 4: return 0;
    case 5: return count - 10;
    case 6: return std::uniform_int_distribution<int>(-2, count + 1)(random);
    default: return count - 1 - std::uniform_int_distribution<int>(0, 30)(random);
  }
}

// Whatever the order in which a user brings rows into view, and however many rows a look takes,
// each row is the one a full sort puts there: lists of many sizes, each looked at in many random
// orders.
TEST_P(NameListTest, RandomViewOrdersAgreeWithAFullSort) {
  const std::vector<std::string> pool = GeneratedNames(3000);
  std::mt19937 random(20261225);
  for (const std::size_t count : {0UL, 1UL, 2UL, 9UL, 10UL, 11UL, 17UL, 100UL, 1000UL, 3000UL}) {
    const std::vector<std::string> names(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(count));
    const std::vector<std::string> sorted = FullySorted(names, GetParam());
    const int size = static_cast<int>(count);
    for (int walk = 0; walk < 12; ++walk) {
      CollectedNames collected(GetParam());
      for (const std::string& name : names) collected.Add(name);
      NameList list;
      list.Assign(std::move(collected));
      int top = std::uniform_int_distribution<int>(0, std::max(size - 1, 0))(random);
      for (int look = 0; look < 60; ++look, top = NextTop(top, size, random)) {
        // Mostly the list's ten rows, as the dialog asks; now and then fewer or more.
        const int wanted = random() % 4 != 0 ? 10 : std::uniform_int_distribution<int>(1, 20)(random);
        const ListNode* node = list.RowsFrom(top, wanted);
        const std::string where = "count " + std::to_string(count) + ", walk " + std::to_string(walk) + ", look " +
                                  std::to_string(look) + ", row ";
        if (top < 0 || top >= size) {
          EXPECT_EQ(node, nullptr) << where << top;
          continue;
        }
        for (int row = top; row < std::min(top + wanted, size); ++row, node = node->GetNext()) {
          ASSERT_NE(node, nullptr) << where << row;
          ASSERT_EQ(NameList::RealOf(*node), sorted[static_cast<std::size_t>(row)]) << where << row;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothCases, NameListTest, ::testing::Values(LetterCase::kUpper, LetterCase::kLower));

TEST(NameList, AnEmptyListHasNoRows) {
  NameList list;
  list.Assign(CollectedNames(LetterCase::kLower));
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.RowsFrom(0, 10), nullptr);
}

}  // namespace
