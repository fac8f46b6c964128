#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "console/clock.h"
#include "console/headless_backend.h"
#include "console/mouse.h"

namespace {

std::array<int, 2> FirstNumbersAfterSeed(std::uint16_t seed) {
  HeadlessBackend console;
  const ScopedBackend installed(console);
  SeedRandom(seed);
  const int first = Random();
  return {first, Random()};
}

// The services' state (mouse layer, random numbers) belongs to the installed console: a console
// installed inside another starts afresh, and the one before finds its own state again.
TEST(ScopedBackend, AnInnerConsoleStartsAfreshAndTheOuterOneKeepsItsServiceState) {
  const std::array<int, 2> fromSeven = FirstNumbersAfterSeed(7);
  const std::array<int, 2> fromOne = FirstNumbersAfterSeed(1);
  ASSERT_NE(fromSeven[1], fromOne[0]);

  HeadlessBackend outer;
  const ScopedBackend outerInstalled(outer);
  ASSERT_TRUE(InitMouse());
  ShowMouse();
  SeedRandom(7);
  EXPECT_EQ(Random(), fromSeven[0]);
  {
    HeadlessBackend inner;
    const ScopedBackend innerInstalled(inner);
    EXPECT_EQ(GetMouseColumn(), -1) << "no mouse started on the inner console";
    EXPECT_EQ(Random(), fromOne[0]) << "the inner console's numbers start from seed 1";
    ASSERT_TRUE(InitMouse());
    ShowMouse();
    HideMouse();
    SeedRandom(99);
  }
  EXPECT_EQ(Random(), fromSeven[1]) << "the outer console's numbers go on where they were";
  ASSERT_TRUE(outer.Mouse().PointerShown());
  HideMouse();
  EXPECT_FALSE(outer.Mouse().PointerShown()) << "the outer layer still knows its pointer is shown";
}

}  // namespace
