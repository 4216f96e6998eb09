// The hex-data mode: dialog 120 sets a hex and fills the brush, clicks paste the brush, hex
// names are shared and freed only with their last hex, and the brush's name survives the
// renumbering of a save.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/hex_data.h"
#include "editor/main_edit.h"
#include "editor/map_editor.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/unit_values.h"
#include "platform/headless/harness.h"
#include "platform/window.h"
#include "shell/dialog.h"
#include "shell/display_surfaces.h"
#include "shell/file_dialog.h"
#include "shell/game_mode.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/fixture_scenario.h"
#include "tests/support/surface_pixels.h"

namespace headless = plat::headless;

namespace {

struct IdleFailure : std::runtime_error {
  IdleFailure() : std::runtime_error("a dialog waited for input that never came") {}
};

class HexDataTest : public EditorTest {
 protected:
  void SetUp() override
  {
    EditorTest::SetUp();
    headless::SetIdleLimit(20000);
    headless::SetIdleFailHook([] { throw IdleFailure(); });
    AddFixturePlayer(0, 1);
    AddFixturePlayer(1, 0);
    SetFixtureScenarioPlayer(0, 1);
    SetFixtureScenarioPlayer(1, 3);
    ReadTextImage(TEXT_SCENARIO, reinterpret_cast<const u8*>("Title\n"), 6);
    ASSERT_TRUE(LoadMap("plain", true));
    std::snprintf(gScenario.mapName, sizeof gScenario.mapName, "plain.map");
    gHexBrush = ScenarioHex{};
    gHexBrushSet = 0;
    gInEditor = 1;
    gGameMode = GM_EDIT_PLAYER;
    ASSERT_TRUE(OpenMainEditMode());
    Click(774, 42 + 30 * MAINED_HEX_DATA);
    ASSERT_EQ(gGameMode, GM_EDIT_HEX_DATA);
  }
  void TearDown() override
  {
    headless::SetIdleFailHook(nullptr);
    EditorTest::TearDown();
  }
  static void PushClickOn(int id)
  {
    plat::Rect r;
    ASSERT_TRUE(GetDialogControlRect(GetHexDataDialogTemplate(), id, 0, &r)) << id;
    headless::PushClick(r.left + 6, (r.top + r.bottom) / 2);
  }
  // Clears the name edit (at most 40 characters) and types text.
  static void PushName(const std::string& text)
  {
    PushClickOn(HEXDLG_NAME);
    for (int k = 0; k < 40; ++k)
      headless::PushKey(plat::KEY_BACKSPACE);
    headless::PushText(text.c_str());
  }
  static std::string NameOf(int x, int y)
  {
    const char* name = HexNameText(x, y);
    return name != nullptr ? name : "(none)";
  }
};

TEST_F(HexDataTest, DialogSetsTheHexAndTheBrushThatClicksPaste)
{
  PushClickOn(HEXDLG_NATION_FIRST + 2);     // nation 3
  PushClickOn(HEXDLG_OWNER_FIRST + 1);      // player 2, of the eastern side
  PushClickOn(HEXDLG_DEPLOY_FIRST);         // player 1's deployment hex
  PushClickOn(HEXDLG_VICTORY);
  PushClickOn(HEXDLG_WEST_TRIGGER);
  PushName("Hill 203");
  PushClickOn(HEXDLG_OK);
  HexDataClickAt(4, 5);
  const ScenarioHex* cell = ScenarioCellPtr(4, 5);
  EXPECT_EQ(cell->bits & HEX_NATION_MASK, 3u);
  EXPECT_EQ(GetHexOwner(cell), 1);
  EXPECT_EQ(cell->bits & (HEX_SIDE | HEX_START_SIDE), 0u);   // player 2 is eastern
  EXPECT_EQ(GetHexDeployPlayer(cell), 0);
  EXPECT_NE(cell->bits & HEX_VICTORY, 0u);
  EXPECT_EQ(cell->bits & (HEX_TRIGGER_SIDE0 | HEX_TRIGGER_SIDE0 << 1), HEX_TRIGGER_SIDE0 << 1);
  EXPECT_EQ(cell->bits & HEX_SUPPLY, 0u);
  EXPECT_EQ(NameOf(4, 5), "Hill 203");
  EXPECT_EQ(gHexBrushSet, 1);
  EXPECT_EQ(std::memcmp(&gHexBrush, cell, sizeof gHexBrush), 0);

  // With a brush, a click pastes it: the second hex shares the first one's name.
  HexDataClickAt(7, 2);
  EXPECT_EQ(std::memcmp(ScenarioCellPtr(7, 2), cell, sizeof *cell), 0);
  EXPECT_EQ(NameOf(7, 2), "Hill 203");

  // The first hex's name cleared through the dialog (right click): the text stays for the
  // second; cleared there too, it is freed.
  PushName("");
  PushClickOn(HEXDLG_OK);
  HexDataRightClickAt(4, 5);
  EXPECT_EQ(NameOf(4, 5), "(none)");
  EXPECT_EQ(NameOf(7, 2), "Hill 203");
  const int index = ScenarioCellPtr(7, 2)->nameId - 1;
  ClearHexName(7, 2);
  EXPECT_STREQ(TextOf(TEXT_SCENARIO, index), "FREE");
}

TEST_F(HexDataTest, BrushWithoutNationTakesTheNationOffAndNamesKeepTheirBound)
{
  SetFixtureHexOwner(6, 6, 0);
  ScenarioCellPtr(6, 6)->bits |= 8;   // nation 8
  ASSERT_NE(ScenarioCellPtr(6, 6)->bits & HEX_NATION_MASK, 0u);
  PushClickOn(HEXDLG_NO_NATION);
  PushClickOn(HEXDLG_SUPPLY);
  PushName(std::string(40, 'n'));     // the edit takes 30
  PushClickOn(HEXDLG_OK);
  HexDataClickAt(2, 2);
  EXPECT_EQ(NameOf(2, 2), std::string(30, 'n'));
  HexDataClickAt(6, 6);
  const ScenarioHex* pasted = ScenarioCellPtr(6, 6);
  EXPECT_EQ(pasted->bits & HEX_NATION_MASK, 0u);
  EXPECT_EQ(GetHexOwner(pasted), -1);
  EXPECT_NE(pasted->bits & HEX_SUPPLY, 0u);
}

TEST_F(HexDataTest, BrushNameFollowsItsHexThroughTheSaveAndGoesWithClearedHexes)
{
  SetHexName(1, 1, "Ford");
  SetHexName(2, 2, "Bridge");
  ClearHexName(1, 1);                 // index 1 free: the save moves "Bridge" down
  SetHexName(2, 2, "Bridge");         // the brush holds (2, 2)'s name
  gHexBrushSet = 1;
  ASSERT_EQ(gHexBrush.nameId, 3);
  plat::Rect name;
  ASSERT_TRUE(GetDialogControlRect(GetFileDialogTemplate(), FILE_DLG_NAME, 0, &name));
  headless::PushClick(name.left + 5, name.top + 5);
  headless::PushText("named");
  headless::PushKey(plat::KEY_RETURN);
  Click(774, 42 + 30 * HEXDATA_SAVE);
  ASSERT_EQ(ScenarioCellPtr(2, 2)->nameId, 2);
  EXPECT_EQ(gHexBrush.nameId, 2);
  EXPECT_STREQ(TextOf(TEXT_SCENARIO, gHexBrush.nameId - 1), "Bridge");

  Click(774, 42 + 30 * HEXDATA_CLEAR_ALL);
  EXPECT_EQ(gHexBrush.nameId, 0);
  HexDataClickAt(3, 3);
  EXPECT_EQ(ScenarioCellPtr(3, 3)->nameId, 0);
  Click(774, 42 + 30 * HEXDATA_BACK);
  EXPECT_EQ(gGameMode, GM_EDIT_MAIN);
}

// The labels share their flag with the map editor's terrain names, which that editor may
// leave on; switched off, the labels go and the map is as it was, units and all.
TEST_F(HexDataTest, LabelsStartOffAndSwitchedOffLeaveTheUnitsOnTheMap)
{
  gPrestige[0] = 5000;
  ASSERT_TRUE(PlaceBoughtUnit(0, BuyUnit(0, EF_TANK), 6, 6));
  gScenario.hexes[6][8].bits |= HEX_DEPLOY_MASK & (1u << HEX_DEPLOY_SHIFT);   // a label to print
  Click(774, 42 + 30 * HEXDATA_BACK);
  ASSERT_EQ(gGameMode, GM_EDIT_MAIN);
  gShowTerrainNames = 1;
  Click(774, 42 + 30 * MAINED_HEX_DATA);
  ASSERT_EQ(gGameMode, GM_EDIT_HEX_DATA);
  EXPECT_EQ(gShowTerrainNames, 0);
  const std::vector<u16> withUnits = ReadPixels(gMapSurface);
  Click(774, 42 + 30 * HEXDATA_LABELS);
  EXPECT_EQ(gShowTerrainNames, 1);
  EXPECT_NE(ReadPixels(gMapSurface), withUnits);   // the label is printed
  Click(774, 42 + 30 * HEXDATA_LABELS);
  EXPECT_EQ(gShowTerrainNames, 0);
  EXPECT_EQ(ReadPixels(gMapSurface), withUnits);
}

}  // namespace
