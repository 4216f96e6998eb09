// kit_deploy_test.cpp -- a kit scenario with reserves, from the briefing of turn 1 through
// the deployment panel to the main map.
#include <gtest/gtest.h>

#include <string>

#include "game/hex.h"
#include "game/map.h"
#include "game/placement.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/unit.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "platform/process.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "screens/deploy_panel.h"
#include "screens/scenario_select.h"
#include "shell/app_state.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/map_surface.h"
#include "shell/shutdown.h"
#include "shell/startup.h"
#include "tests/data/kit_folder.h"

namespace {

void Click(int x, int y) { ClickOnKitScreen(x, y); }

// A screen point of a hex in the map view where the unit may be placed; false for none.
bool FindPlaceableHexOnScreen(const Unit* unit, int* sx, int* sy)
{
  for (int y = 0; y < gMapHeight; ++y)
    for (int x = 0; x < gMapWidth; ++x) {
      if (!CanPlaceUnitAt(x, y, unit))
        continue;
      int px = 0, py = 0;
      HexToPixel(x, y, &px, &py);
      const int cx = px - gScrollX + gViewLeft, cy = py - gScrollY + gViewTop;
      int hx = -1, hy = -1;
      if (ScreenToHex(cx, cy, &hx, &hy) && hx == x && hy == y) {
        *sx = cx;
        *sy = cy;
        return true;
      }
    }
  return false;
}

TEST(KitDeploy, ReservesArePlacedFromTheBriefingThroughThePanelToTheMap)
{
  ASSERT_FALSE(KitProgramFolder().empty()) << "mkdata failed";
  ASSERT_EQ(StartProgramOnKit(), 1);
  ASSERT_EQ(gGameMode, GM_START_MENU);
  Click(382, 555);   // the scenario list
  ASSERT_EQ(gGameMode, GM_SCENARIO_SELECT);
  ASSERT_GE(gScenarioCount, 1);
  const std::string file = gScenarioList[0].fileName;
  Click(100, 50);
  Click(253, 556);   // start
  ASSERT_EQ(gGameMode, GM_BRIEFING) << file;

  // The player has reserves: the briefing continues into the panel, the whole zone open.
  Click(400, 300);
  ASSERT_EQ(gGameMode, GM_DEPLOY) << file;
  EXPECT_EQ(gDeployPanelOpen, 1);
  EXPECT_EQ(gDeployWholeZone, 1);
  ASSERT_GT(gPlaceCount, 0);
  const int reserves = gPlaceCount;
  const s16 slot = gPlaceSelected;
  Unit* unit = GetUnitPtr(gCurrentPlayer, slot);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->status, US_RESERVE);

  // The view shows a hex of the zone; a click there places the selected unit.
  int sx = 0, sy = 0;
  ASSERT_TRUE(FindPlaceableHexOnScreen(unit, &sx, &sy)) << file;
  Click(sx, sy);
  EXPECT_EQ(unit->status, US_ON_MAP);
  EXPECT_EQ(int(gPlaceCount), reserves - 1);
  EXPECT_EQ(int(gLastPlacedUnit), int(slot));

  // Done: the map, with the placed unit active.
  Click(770, 535);
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);
  EXPECT_EQ(gDeployPanelOpen, 0);
  EXPECT_EQ(gDeployWholeZone, 0);
  EXPECT_EQ(int(gCurrentUnit), int(slot));

  StopProgramOnKit();
}

}  // namespace
