// scenario_list_test.cpp -- the editor's entry and its scenario list: the cleared scenario
// and its defaults, the toolbar's states, paging and selection, loading a listed scenario,
// and leaving the editor.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "editor/editor_pages.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "platform/headless/harness.h"
#include "screens/scenario_select.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/yes_no_box.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/fixture_scenario.h"

namespace {

constexpr int CONTINUE_X = 676, CONTINUE_Y = 540;
constexpr int NEW_ROW_X = 200, NEW_ROW_Y = 130;
constexpr int PAGE_UP_X = 360, PAGE_UP_Y = 190, PAGE_DOWN_X = 360, PAGE_DOWN_Y = 536;
constexpr int NO_X = 552, YES_X = 513, BOX_Y = 300;
int RowY(int row) { return 198 + 33 * row; }
int ToolbarX(int button)
{
  constexpr int left[EDIT_TB_COUNT] = {117, 153, 224, 260, 331, 367, 403, 439, 510, 546};
  return left[button] + 13;
}
constexpr int TOOLBAR_Y = 45;

bool IsActive(int button) { return (gHotspotList[button].flags & HS_ACTIVE) != 0; }
bool IsChecked(int button) { return (gHotspotList[button].flags & HS_CHECKED) != 0; }

using EditorListTest = EditorTest;

TEST_F(EditorListTest, EnteringFromTheStartMenuStartsAClearedScenarioWithTheDefaults)
{
  // Left over from a game: a unit, a named hex, a map on the surface.
  AddFixturePlayer(2, 0);
  PlaceFixtureUnit(2, EF_TANK, 3, 3);
  const int name = AllocText(TEXT_SCENARIO, 8);
  ASSERT_GE(name, 0);
  gScenario.hexes[5][5].nameId = u16(name + 1);
  gCurrentMap = 0;

  EnterEditorFromStartMenu();
  ASSERT_EQ(gGameMode, GM_EDIT_SCENARIO_LIST);
  EXPECT_EQ(gInEditor, 1);
  EXPECT_EQ(gCurrentMap, -1);
  EXPECT_EQ(CountAllUnits(), 0);
  EXPECT_EQ(gTextTable[TEXT_SCENARIO][name], nullptr);
  EXPECT_EQ(int(gScenario.hexes[5][5].nameId), 0);

  struct Field {
    const char* what;
    int value, expected;
  };
  const Scenario& s = gScenario;
  const Field fields[] = {
      {"title", s.titleId, -1},          {"sky", s.weather, 0},
      {"latitude", s.latitude, 3},       {"day", s.startDay, 9},
      {"month", s.startMonth, 1},        {"year", s.startYear, 39},
      {"turns", s.totalTurns, 10},       {"brilliant", s.turnLimits[0], 10},
      {"norm", s.turnLimits[1], 10},     {"minor", s.turnLimits[2], 10},
      {"brilliant count", s.victoryCounts[0], 10},
      {"first day", s.firstTurnDay, 1},  {"air level", s.startAirLevel, 50},
      {"current air", s.airLevel, 50},   {"trigger end east", s.triggerEndTurn[0], 5},
      {"trigger end west", s.triggerEndTurn[1], 5},
      {"trigger prestige", s.triggerPrestige[0], 500},
      {"offense east", s.offensive[0], 1}, {"offense west", s.offensive[1], 1},
      {"ply flag", s.descriptionInUserFolder, 1},
      {"player 0 nation", s.players[0].nations[0], 1}, {"player 0 west", s.players[0].western, 1},
      {"player 1 nation", s.players[1].nations[0], 3}, {"player 1 west", s.players[1].western, 0},
      {"player 2 nation", s.players[2].nations[0], 0}, {"player 3 prestige", s.players[3].prestige, 5000},
      {"player 1 air points", s.players[1].maxAirPoints, 20}, {"player 2 stance", s.players[2].stance, 1},
      {"in game 0", gPlayerTable[0].inGame, 1}, {"side 0", gPlayerTable[0].side, 1},
      {"in game 1", gPlayerTable[1].inGame, 1}, {"side 1", gPlayerTable[1].side, 0},
      {"in game 2", gPlayerTable[2].inGame, 0},
  };
  for (const Field& f : fields)
    EXPECT_EQ(f.value, f.expected) << f.what;
  EXPECT_STREQ(gEditScenarioName, "New scenario");
  EXPECT_STREQ(gScenarioDescription, "Describe the scenario");

  // The list's own button is the current page; without a map nothing but the list, the
  // check and leaving can be used.
  EXPECT_TRUE(IsChecked(EDIT_TB_LIST));
  for (int b = EDIT_TB_LIST; b <= EDIT_TB_PLAYER_0 + 3; ++b)
    EXPECT_FALSE(IsActive(b)) << b;
  EXPECT_TRUE(IsActive(EDIT_TB_CHECK));
  EXPECT_TRUE(IsActive(EDIT_TB_LEAVE));
  EXPECT_EQ(gScenarioSel, -1);
}

TEST_F(EditorListTest, ContinuingWithTheNewRowTwiceGivesTheSameDefaults)
{
  EnterEditorFromStartMenu();
  Click(CONTINUE_X, CONTINUE_Y);
  ASSERT_EQ(gGameMode, GM_MAP_CHOOSER);
  std::vector<u8> first(reinterpret_cast<const u8*>(&gScenario), reinterpret_cast<const u8*>(&gScenario) + sizeof gScenario);
  // Something changed, then the list again and a new scenario once more.
  gScenario.totalTurns = 3;
  gScenario.hexes[2][2].nameId = 1;   // names no text: nothing to free
  Click(ToolbarX(EDIT_TB_LIST), TOOLBAR_Y);
  ASSERT_EQ(gGameMode, GM_EDIT_SCENARIO_LIST);
  EXPECT_EQ(int(gScenario.totalTurns), 3) << "back on the list the edited scenario stays";
  Click(CONTINUE_X, CONTINUE_Y);
  ASSERT_EQ(gGameMode, GM_MAP_CHOOSER);
  std::vector<u8> second(reinterpret_cast<const u8*>(&gScenario), reinterpret_cast<const u8*>(&gScenario) + sizeof gScenario);
  EXPECT_EQ(first, second);
}

TEST_F(EditorListTest, PagesByElevenAndTheLastPageEndsWithTheLastEntry)
{
  // An empty list: paging keeps the top at 0.
  EnterEditorFromStartMenu();
  Click(PAGE_DOWN_X, PAGE_DOWN_Y);
  EXPECT_EQ(gEditListTop, 0);
  // Twelve scenarios.
  for (int i = 0; i < 12; ++i) {
    char file[32], title[32];
    std::snprintf(file, sizeof file, "s%02d.scn", i);
    std::snprintf(title, sizeof title, "Title %02d", i);
    WriteScenarioFile("USERZR", file, title);
  }
  gGameMode = GM_START_MENU;
  SetGameMode(GM_EDIT_SCENARIO_LIST, 1);
  ASSERT_EQ(gScenarioCount, 12);
  Click(PAGE_DOWN_X, PAGE_DOWN_Y);
  EXPECT_EQ(gEditListTop, 1);
  Click(PAGE_DOWN_X, PAGE_DOWN_Y);
  EXPECT_EQ(gEditListTop, 1);
  Click(PAGE_UP_X, PAGE_UP_Y);
  EXPECT_EQ(gEditListTop, 0);

  // A row selects its entry; the new row takes the selection back.
  Click(NEW_ROW_X, RowY(2));
  EXPECT_EQ(gScenarioSel, 2);
  EXPECT_TRUE(IsChecked(11 + 2));
  EXPECT_FALSE(IsChecked(10));
  Click(NEW_ROW_X, NEW_ROW_Y);
  EXPECT_EQ(gScenarioSel, -1);
  EXPECT_TRUE(IsChecked(10));

  // A row past the end can be selected; continuing with it does nothing.
  Click(PAGE_DOWN_X, PAGE_DOWN_Y);
  ASSERT_EQ(gEditListTop, 1);
  Click(NEW_ROW_X, RowY(10));   // entry 11, the last
  EXPECT_EQ(gScenarioSel, 11);
  gEditListTop = 5;             // as if more had been listed before
  Click(NEW_ROW_X, RowY(10));   // entry 15: none
  EXPECT_EQ(gScenarioSel, 15);
  Click(CONTINUE_X, CONTINUE_Y);
  EXPECT_EQ(gGameMode, GM_EDIT_SCENARIO_LIST);
}

TEST_F(EditorListTest, ContinuingWithAListedScenarioLoadsItForTheSettingsPage)
{
  WriteScenarioFile("USERZR", "mine.scn", "My own battle");
  EnterEditorFromStartMenu();
  ASSERT_EQ(gScenarioCount, 1);
  Click(NEW_ROW_X, RowY(0));
  Click(CONTINUE_X, CONTINUE_Y);
  ASSERT_EQ(gGameMode, GM_EDIT_GAME_CONFIG);
  EXPECT_EQ(gInEditor, 1);
  EXPECT_NE(gCurrentMap, -1);
  EXPECT_STREQ(TextOf(TEXT_SCENARIO, gScenario.titleId), "My own battle");
  EXPECT_STREQ(gScenarioDescription, "About My own battle");
  EXPECT_EQ(CountAllUnits(), 2);
  // With a map the settings, players and both players' pages can be opened.
  for (int b = EDIT_TB_SETTINGS + 1; b <= EDIT_TB_PLAYER_0 + 1; ++b)
    EXPECT_TRUE(IsActive(b)) << b;
  EXPECT_FALSE(IsActive(EDIT_TB_MAP));
  EXPECT_TRUE(IsChecked(EDIT_TB_SETTINGS));
}

TEST_F(EditorListTest, LeavingAsksAndOnlyYesLeaves)
{
  EnterEditorFromStartMenu();
  plat::headless::PushClick(NO_X, BOX_Y);
  ASSERT_TRUE(RunGameModeEscape());
  EXPECT_STREQ(gYesNoText, kLeaveQuestion);
  EXPECT_EQ(gGameMode, GM_EDIT_SCENARIO_LIST);
  EXPECT_EQ(gInEditor, 1);

  plat::headless::PushClick(YES_X, BOX_Y);
  Click(ToolbarX(EDIT_TB_LEAVE), TOOLBAR_Y);
  EXPECT_EQ(gGameMode, GM_START_MENU);
  EXPECT_EQ(gInEditor, 0);
}

}  // namespace
