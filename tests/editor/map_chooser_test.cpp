// map_chooser_test.cpp -- the map chooser: the listed names and their order, the first one
// selected, paging, an empty row, and loading the chosen map into the new scenario.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "editor/map_chooser.h"
#include "game/map.h"
#include "game/scenario.h"
#include "shell/game_mode.h"
#include "tests/editor/editor_fixture.h"

namespace {

constexpr int ROW_X = 200, CONTINUE_X = 676, CONTINUE_Y = 528;
constexpr int PAGE_DOWN_X = 360, PAGE_DOWN_Y = 536;
int RowY(int row) { return 132 + 33 * row; }

using MapChooserTest = EditorTest;

TEST_F(MapChooserTest, ListsFittingNamesWithoutRegardToCaseAndStartsOnTheFirst)
{
  for (const char* name : {"delta", "Baltic", "alps", "a_name_far_too_long_for_it"})
    WriteMap(name);
  EnterEditorFromStartMenu();
  Click(676, 540);
  ASSERT_EQ(gGameMode, GM_MAP_CHOOSER);
  // The long name would not fit the scenario's map field with its terminator.
  ASSERT_EQ(gMapListCount, 4);
  const char* expected[] = {"alps.map", "Baltic.map", "delta.map", "plain.map"};
  for (int i = 0; i < 4; ++i)
    EXPECT_STREQ(GetMapListName(i), expected[i]) << i;
  EXPECT_EQ(gMapListSel, 0);

  // An empty row can be selected; Continue then does nothing.
  Click(ROW_X, RowY(6));
  EXPECT_EQ(gMapListSel, 6);
  Click(CONTINUE_X, CONTINUE_Y);
  EXPECT_EQ(gGameMode, GM_MAP_CHOOSER);
  EXPECT_EQ(gCurrentMap, -1);

  // The third name: loaded, written into the scenario, and the settings page follows.
  Click(ROW_X, RowY(2));
  Click(CONTINUE_X, CONTINUE_Y);
  ASSERT_EQ(gGameMode, GM_EDIT_GAME_CONFIG);
  EXPECT_STREQ(gScenario.mapName, "delta.map");
  EXPECT_EQ(gCurrentMap, 0);
  EXPECT_EQ(GetMapListName(0), nullptr) << "the list is freed when the page is left";
}

TEST_F(MapChooserTest, FourteenMapsPageDownToTheSecondAndAMapWithoutPictureStays)
{
  for (int i = 0; i < 13; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "m%02d", i);
    WriteMap(name);
  }
  EnterEditorFromStartMenu();
  Click(676, 540);
  ASSERT_EQ(gMapListCount, 14);
  Click(PAGE_DOWN_X, PAGE_DOWN_Y);
  EXPECT_EQ(gMapListTop, 1);

  // A map whose picture tiles are missing cannot be edited: the page stays.
  ClearMapData();
  gMap.picture = 7;
  gMap.width = 10;
  gMap.height = 10;
  ASSERT_TRUE(WriteMapFile(mFolder.Join("SCENZR/nopicture.map").c_str()));
  gGameMode = GM_EDIT_SCENARIO_LIST;
  SetGameMode(GM_MAP_CHOOSER, 1);
  int row = -1;
  for (int i = 0; i < gMapListCount; ++i)
    if (std::string(GetMapListName(i)) == "nopicture.map")
      row = i;
  ASSERT_GE(row, 0);
  gMapListTop = 0;
  gMapListSel = s16(row);
  Click(CONTINUE_X, CONTINUE_Y);
  EXPECT_EQ(gGameMode, GM_MAP_CHOOSER);
  EXPECT_EQ(int(gScenario.mapName[0]), 0);
}

}  // namespace
