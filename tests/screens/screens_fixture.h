// screens_fixture.h -- the headless screen, the interface texts and a scenario folder made
// in code, for walking the game's screens with clicks.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_folder.h"

class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes a two-player scenario (player 0 nation 3 on side 0, player 1 nation 8 on side
  // 1, one unit each) with its map into the scenario folder.
  void WriteScenario(const std::string& file, const std::string& title, int day = 4, int month = 6,
                     int year = 94);
  // Press and release at (x, y) through the button dispatcher, as the window would.
  static void Click(int x, int y);
  static void Hover(int x, int y);

  TempFolder mFolder;
};
