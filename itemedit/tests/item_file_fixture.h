#pragma once
// The item file tests' folder, and what an opening of its items.dat finds.

#include <gtest/gtest.h>

#include <span>

#include "item_file.h"
#include "testsupport/scratch_folder.h"

enum class Opening { kOpened, kInUse, kUnusable };

Opening TryOpen();

// Something made at the item file's name, and what opening it finds.
struct NameCase {
  const char* name;
  void (*make)();
  Opening status;
};

class ItemFileTest : public ::testing::Test {
 protected:
  InScratchFolder directory;

  static ItemFile Open();
  // Each case made at the name in turn: what an opening finds, without taking the file's lock;
  // when unusable, the editor's opening is fatal.
  static void ExpectOpenings(std::span<const NameCase> cases);
};
