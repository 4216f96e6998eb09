// editor_fixture.h -- the headless screen, the editor's interface texts and a program folder
// with maps (and their pictures) made in code, for walking the scenario editor's pages.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/unit.h"
#include "tests/support/temp_folder.h"

// Equipment ids the fixture defines.
enum : int { EF_TANK = 1, EF_INFANTRY = 2, EF_FIGHTER = 3, EF_FORT = 4, EF_SUPPLY = 5 };

// GUI texts of the fixture that tests read back.
extern const char* const kNoMapText;      // 369
extern const char* const kLeaveQuestion;  // 577

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A .map file in the scenario folder: picture 0 (one 640 x 480 tile), terrain everywhere,
  // with an optional city at (cityX, cityY).
  void WriteMap(const std::string& name, int terrain = 0);
  // A two-player scenario file of the scenario or user folder with one unit each, titled.
  void WriteScenarioFile(const std::string& folder, const std::string& file, const std::string& title);

  // The editor from the start menu, a new scenario on map "plain.map": mode 39 is next.
  void StartNewScenario();
  // The editor's first page from the start menu.
  void EnterEditorFromStartMenu();
  // Clicks through the dispatcher as the window would; a right click.
  static void Click(int x, int y);
  static void RightClick(int x, int y);
  static void Hover(int x, int y);
  // The screen point of a hex's centre in the map view.
  static void HexOnScreen(int x, int y, int* sx, int* sy);
  // A unit of the player in reserve, bought through the purchase rules; its slot or -1.
  static int BuyUnit(int player, int equipment);
  // Puts the player's reserve unit on (x, y) as the editor's deployment does.
  static bool PlaceBoughtUnit(int player, int slot, int x, int y);

  TempFolder mFolder;
};
