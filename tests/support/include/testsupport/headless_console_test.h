#pragma once
// A test on a headless console, set up as a program's main leaves the console before its first
// dialog: the mouse started and its pointer shown.

#include <gtest/gtest.h>

#include <cstdint>

#include "console/headless_backend.h"
#include "console/mouse.h"

class HeadlessConsoleTest : public ::testing::Test {
 protected:
  HeadlessBackend console;
  ScopedBackend installed{console};

  void SetUp() override {
    InitMouse();
    ShowMouse();
  }

  // Every cell of the screen the same, so that what a test draws stands out.
  void FillScreen(std::uint8_t character, std::uint8_t attribute) {
    for (std::size_t i = 0; i < console.Screen().cells.size(); i += 2) {
      console.Screen().cells[i] = character;
      console.Screen().cells[i + 1] = attribute;
    }
  }
};
