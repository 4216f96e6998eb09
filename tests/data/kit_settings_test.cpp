// kit_settings_test.cpp -- the options a player sets on the map (hex grid, briefing tips,
// music and its volume) are there again after the option menu has left the program and
// the program has started anew.
#include <gtest/gtest.h>

#include <string>

#include "game/game_files.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/turn.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "platform/process.h"
#include "shell/app_state.h"
#include "shell/command.h"
#include "shell/game_mode.h"
#include "shell/map_surface.h"
#include "shell/settings.h"
#include "shell/shutdown.h"
#include "tests/data/kit_folder.h"

namespace {

struct ProgramExit {
  int code;
};
[[noreturn]] void ThrowProgramExit(int code) { throw ProgramExit{code}; }

constexpr int PANEL_X = 770;
int ToolbarY(int button) { return 45 + 36 * button + 12; }
constexpr int GAME_MENU = 9, OPTIONS_Y = 542;
constexpr int MENU_SOUND_Y = 215, MENU_HEX_GRID_Y = 323, MENU_TIPS_Y = 377;
constexpr int SOUND_MUSIC_Y = 53, MUSIC_TRACK_Y = 200;
constexpr int EXIT_ROW_X = 500, EXIT_ROW_Y = 251, OPTION_OK_X = 513, OPTION_OK_Y = 300;
constexpr int YES_X = 513, YES_Y = 304;

struct ChosenSettings {
  u8 hexGrid, tips, musicOn;
  s16 musicVolume;
};

ChosenSettings CurrentSettings() { return {gShowHexGrid, gShowBriefingTip, gSettings.musicOn, gSettings.musicVolume}; }

TEST(KitSettings, OptionsSetOnTheMapAreThereAgainAfterTheOptionMenuLeavesTheProgram)
{
  ASSERT_FALSE(KitProgramFolder().empty()) << "mkdata failed";
  ASSERT_EQ(StartProgramOnKit(), 1);
  plat::headless::SetIdleLimit(1 << 30);
  const ChosenSettings before = CurrentSettings();

  // 1. A game on the map.
  ASSERT_TRUE(LoadScenario((std::string(gScenDir) + "signal.scn").c_str(), false, true));
  SetPlayerEntry(0, gScenario.players[0].western, 0);
  SetPlayerEntry(1, gScenario.players[1].western, 1);
  gPlayerTable[1].computer = 1;
  StartFirstTurn(true, 0);
  ClickOnKitScreen(400, 300);
  if (gGameMode == GM_DEPLOY)
    HandleCommand(CMD_ESCAPE);
  ASSERT_EQ(gGameMode, GM_MAIN_MAP);

  // 2. The game menu's grid and tips, the sound panel's music and its volume.
  ClickOnKitScreen(PANEL_X, ToolbarY(GAME_MENU));
  ClickOnKitScreen(PANEL_X, MENU_HEX_GRID_Y);
  ClickOnKitScreen(PANEL_X, MENU_TIPS_Y);
  ClickOnKitScreen(PANEL_X, MENU_SOUND_Y);
  ClickOnKitScreen(PANEL_X, SOUND_MUSIC_Y);
  ClickOnKitScreen(PANEL_X, MUSIC_TRACK_Y);
  const ChosenSettings chosen = CurrentSettings();
  EXPECT_NE(chosen.hexGrid, before.hexGrid);
  EXPECT_NE(chosen.tips, before.tips);
  EXPECT_NE(chosen.musicOn, before.musicOn);
  EXPECT_NE(chosen.musicVolume, before.musicVolume);

  // 3. Esc opens the option menu, which leaves the program: Exit, OK, Yes.
  HandleCommand(CMD_ESCAPE);
  ASSERT_EQ(gGameMode, GM_LOADSAVE_OPTIONS);
  ClickOnKitScreen(EXIT_ROW_X, EXIT_ROW_Y);
  plat::headless::PushClick(YES_X, YES_Y);
  plat::SetExitHook(ThrowProgramExit);
  int exitCode = -1;
  try {
    ClickOnKitScreen(OPTION_OK_X, OPTION_OK_Y);
  } catch (const ProgramExit& exit) {
    exitCode = exit.code;
  }
  EXPECT_EQ(exitCode, 0);
  StopProgramOnKit();
  ClearShutdownState();

  // 4. A new start reads them back.
  gShowHexGrid = before.hexGrid;
  gShowBriefingTip = before.tips;
  ASSERT_EQ(StartProgramOnKit(), 1);
  const ChosenSettings again = CurrentSettings();
  EXPECT_EQ(again.hexGrid, chosen.hexGrid);
  EXPECT_EQ(again.tips, chosen.tips);
  EXPECT_EQ(again.musicOn, chosen.musicOn);
  EXPECT_EQ(again.musicVolume, chosen.musicVolume);
  StopProgramOnKit();
  plat::DeleteFile((KitProgramFolder() + SETTINGS_FILE_NAME).c_str());   // the next test starts as new
}

}  // namespace
