// Keys: the accelerator table through the headless queue, and HandleCommand's rules.
#include <gtest/gtest.h>

#include "game/player.h"
#include "game/unit.h"
#include "game/weather.h"
#include "net/session.h"
#include "platform/headless/harness.h"
#include "screens/save_load_screen.h"
#include "screens/inspect_unit.h"
#include "screens/unit_screen.h"
#include "shell/command.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/map_surface.h"
#include "shell/popup_menu.h"

namespace headless = plat::headless;
using namespace plat;

namespace {

// The command a key press turns into, as the frame loop would translate it; 0 for none.
u32 CommandForKey(u32 key, u8 mods)
{
  headless::Reset();
  headless::PushKey(key, mods);
  Message down;
  if (!PeekMessage(down) || down.type != MSG_KEY_DOWN)
    return 0xFFFFFFFF;
  Message command;
  if (!TranslateAccelerator(gAccelTable, ACCEL_COUNT, down, command))
    return 0;
  EXPECT_EQ(command.type, MSG_COMMAND);
  return command.key;
}

TEST(AcceleratorTable, KeysBecomeTheirCommands)
{
  struct Case {
    u32 key;
    u8 mods;
    u32 command;
  };
  const Case cases[] = {
      {'1', 0, CMD_BRIEFING},
      {'8', 0, CMD_UNIT_STRENGTH},
      {'R', 0, CMD_PURCHASE},
      {'R', MOD_SHIFT, CMD_UNUSED_SHIFT_R},
      {'R', MOD_ALT, CMD_REPLACE},
      {'A', 0, CMD_AIR_GROUND_LAYER},
      {'A', MOD_CTRL, CMD_QUICK_SAVE},
      {'A', MOD_ALT, CMD_UNUSED_ALT_A},
      {'E', MOD_SHIFT, CMD_END_TURN},
      {'E', MOD_ALT, CMD_AIR_LIFT},
      {'F', MOD_SHIFT, CMD_FULL_SCREEN_MAP},
      {'Q', MOD_CTRL, CMD_QUIT},
      {'L', 0, CMD_LIMITED_AMMO},
      {'L', MOD_CTRL, CMD_LOAD_GAME},
      {KEY_ESCAPE, 0, CMD_ESCAPE},
      {KEY_SPACE, 0, CMD_CENTRE_ON_UNIT},
      {KEY_UP, 0, CMD_SCROLL_UP},
      {KEY_PAD_PLUS, 0, CMD_SCROLL_FASTER},
      {KEY_PAD_MINUS, 0, CMD_SCROLL_SLOWER},
      // Keys without an entry, or held with a modifier their entry lacks.
      {'C', MOD_SHIFT, 0},     // C has no Shift entry: Shift held, nothing fires
      {'1', MOD_SHIFT, 0},
      {'E', 0, 0},
      {'Q', 0, 0},
      {'S', MOD_CTRL | MOD_SHIFT, 0},
      {KEY_PLUS, 0, 0},        // the main keyboard's plus is not the keypad's
      {KEY_MINUS, 0, 0},
      {KEY_UP, MOD_SHIFT, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CommandForKey(c.key, c.mods), c.command) << "key " << c.key << " mods " << int(c.mods);
  headless::Reset();
}

class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ClearPlayerTable();
    ClearUnitTable();
    ClearHotspotState();
    gCurrentPlayer = -1;
    gCurrentUnit = -1;
    gNetworkGame = 0;
    gIAm = 0xFF;
    gGameMode = GM_MAIN_MAP;
    gLastGameMode = GM_START_MENU;
    gScrollStep = 8;
    gScrollX = gScrollY = 0;
  }
  void TearDown() override
  {
    ClearPlayerTable();
    gCurrentPlayer = -1;
    gGameMode = GM_NONE;
    gLastGameMode = GM_NONE;
    gScrollStep = 8;
  }
  // Player 0 is in the game and its turn is under way.
  static void StartTurnOfPlayer0(bool computer)
  {
    ASSERT_TRUE(SetPlayerEntry(0, 0, 0));
    GetPlayerPtr(0)->computer = computer ? 1 : 0;
    gCurrentPlayer = 0;
  }
};

TEST_F(CommandTest, ScrollStepRisesToEightyAndFallsToEight)
{
  for (int expected : {16, 24, 32, 40, 48, 56, 64, 72, 80, 80}) {
    HandleCommand(CMD_SCROLL_FASTER);
    EXPECT_EQ(gScrollStep, expected);
  }
  for (int i = 0; i < 12; ++i)
    HandleCommand(CMD_SCROLL_SLOWER);
  EXPECT_EQ(gScrollStep, 8);
}

TEST_F(CommandTest, KeysAreBlockedOnlyWhileSomeoneElsePlays)
{
  // A computer player's turn: nothing works, Esc included.
  StartTurnOfPlayer0(true);
  HandleCommand(CMD_SCROLL_FASTER);
  EXPECT_EQ(gScrollStep, 8);
  gActiveButton = -1;
  HandleCommand(CMD_ESCAPE);
  EXPECT_EQ(gActiveButton, -1);

  // Another machine's turn in a network game: blocked as well.
  StartTurnOfPlayer0(false);
  gNetworkGame = 1;
  gIAm = 1;
  HandleCommand(CMD_SCROLL_FASTER);
  EXPECT_EQ(gScrollStep, 8);

  // This machine's turn.
  gIAm = 0;
  HandleCommand(CMD_SCROLL_FASTER);
  EXPECT_EQ(gScrollStep, 16);

  // No current player at all (start menu, selection screens): nothing is blocked.
  gCurrentPlayer = -1;
  gNetworkGame = 0;
  gIAm = 0xFF;
  gGameMode = GM_START_MENU;
  HandleCommand(CMD_ESCAPE);
  EXPECT_EQ(gActiveButton, 9);   // the start menu's quit button
}

TEST_F(CommandTest, EscapeRunsTheModesOwnAction)
{
  HandleCommand(CMD_ESCAPE);
  EXPECT_EQ(gActiveButton, 12);   // the main map's game menu button

  gGameMode = GM_POPUP_MENU;
  gPopupRunning = 1;
  HandleCommand(CMD_ESCAPE);
  EXPECT_EQ(gPopupRunning, 0);

  // A mode without an action ignores Esc.
  gGameMode = GM_EDIT_MAIN;
  gActiveButton = -1;
  HandleCommand(CMD_ESCAPE);
  EXPECT_EQ(gGameMode, GM_EDIT_MAIN);
  EXPECT_EQ(gActiveButton, -1);
}

TEST_F(CommandTest, ArrowKeysScrollWithinThePictureAndNeverBelowZero)
{
  const s32 viewHeight = gViewBottom - gViewTop + 1;
  const s32 viewWidth = gViewRight - gViewLeft + 1;
  // A picture smaller than the view does not scroll at all.
  gMapPixelWidth = viewWidth - 100;
  gMapPixelHeight = viewHeight - 100;
  HandleCommand(CMD_SCROLL_DOWN);
  HandleCommand(CMD_SCROLL_RIGHT);
  EXPECT_EQ(gScrollX, 0);
  EXPECT_EQ(gScrollY, 0);

  gMapPixelWidth = viewWidth + 20;
  gMapPixelHeight = viewHeight + 12;
  for (int i = 0; i < 5; ++i) {
    HandleCommand(CMD_SCROLL_DOWN);
    HandleCommand(CMD_SCROLL_RIGHT);
  }
  EXPECT_EQ(gScrollY, 11);
  EXPECT_EQ(gScrollX, 19);
  HandleCommand(CMD_SCROLL_UP);
  EXPECT_EQ(gScrollY, 3);
  HandleCommand(CMD_SCROLL_UP);
  HandleCommand(CMD_SCROLL_LEFT);
  EXPECT_EQ(gScrollY, 0);
  EXPECT_EQ(gScrollX, 11);
  gMapPixelWidth = gMapPixelHeight = 0;
  gScrollX = gScrollY = 0;
}

TEST_F(CommandTest, UnitKeysNeedAUnitInUse)
{
  // No current player or unit: B and V do nothing.
  HandleCommand(CMD_INSPECT_UNIT);
  HandleCommand(CMD_UNIT_INFO);
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);

  // A current unit slot that is free: still nothing.
  StartTurnOfPlayer0(false);
  gCurrentUnit = 3;
  HandleCommand(CMD_INSPECT_UNIT);
  HandleCommand(CMD_SET_UNIT_ASIDE);
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);
  Unit* unit = GetUnitPtr(0, 3);
  const u32 flags = unit->flags;   // a copy: the packed field cannot be bound to a reference
  EXPECT_EQ(flags, 0u);

  // A unit in use: O sets it aside and back, B opens the inspection screen on it.
  unit->status = US_ON_MAP;
  HandleCommand(CMD_SET_UNIT_ASIDE);
  EXPECT_TRUE(unit->flags & UF_SET_ASIDE);
  HandleCommand(CMD_SET_UNIT_ASIDE);
  EXPECT_FALSE(unit->flags & UF_SET_ASIDE);
  HandleCommand(CMD_INSPECT_UNIT);
  EXPECT_EQ(gGameMode, GM_INSPECT_UNIT);
  EXPECT_EQ(gInspectUnitPtr, unit);
  gInspectUnitPtr = nullptr;
  ClearUnitTable();
}

TEST_F(CommandTest, OptionKeysWorkOnlyOutsideNetworkGames)
{
  const u8 weather = gWeatherEffects;
  HandleCommand(CMD_WEATHER);
  EXPECT_NE(gWeatherEffects, weather);
  HandleCommand(CMD_WEATHER);
  gNetworkGame = 1;
  HandleCommand(CMD_WEATHER);
  HandleCommand(CMD_SAVE_GAME);
  EXPECT_EQ(gWeatherEffects, weather);
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);
  gNetworkGame = 0;
  HandleCommand(CMD_SAVE_GAME);
  EXPECT_EQ(gGameMode, GM_SAVE_GAME);
  EXPECT_EQ(gLoadSaveReturnMode, GM_MAIN_MAP);
}

}  // namespace
