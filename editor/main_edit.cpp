// main_edit.cpp -- GM_EDIT_MAIN: the developer tools' toolbar over the main map.
//
// The toolbar stands where the main map's own does; the map shows every unit (no fog of war).
// A right click on the toolbar's tool buttons ends the program, after a question.
#include "editor/main_edit.h"

#include <cstdio>
#include <iterator>

#include "editor/batch_tools.h"
#include "editor/editor_scenario.h"
#include "editor/map_editor.h"
#include "editor/map_page.h"
#include "editor/scenario_dialogs.h"
#include "game/campaign.h"
#include "game/campaign_script.h"
#include "game/equipment_import.h"
#include "game/game_files.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/spotting.h"
#include "game/turn.h"
#include "game/victory.h"
#include "screens/main_map.h"
#include "shell/app_state.h"
#include "shell/dialog.h"
#include "shell/file_dialog.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "shell/music.h"
#include "shell/screen.h"
#include "shell/text_draw.h"

namespace {

constexpr int AREA_MODE = 1;

void MainEditClick();
void MainEditRightClick();
void MainEditHover() { RunMapToolbarHover(MAINED_MAP); }

constexpr u16 BUTTON = HS_ACTIVE | HS_SHOWN;

constexpr Hotspot Button(int k, s16 shape, s16 hint)
{
  return {.flags = BUTTON, .left = 762, .top = s16(31 + 30 * k), .right = 787, .bottom = s16(53 + 30 * k),
          .shapeId = shape, .textId = hint, .click = MainEditClick, .rightClick = MainEditRightClick,
          .hover = MainEditHover};
}

Hotspot gMainEditHotspots[] = {
    Button(MAINED_EDITOR, 69, 116),
    Button(MAINED_MAP_EDITOR, 71, 122),
    Button(MAINED_HEX_DATA, 71, 120),
    Button(MAINED_IMPORT, 71, 117),
    Button(MAINED_COMPILE, 73, 118),
    Button(MAINED_SAVE_CAMPAIGN, 74, 119),
    Button(MAINED_HEX_SETUP, 76, 103),
    Button(MAINED_CHOOSE_SCENARIO, 75, 104),
    Button(MAINED_PLAYER_IMPORT, 87, 105),
    Button(MAINED_FIX_INFANTRY, 90, 106),
    Button(MAINED_RESET_ENTRENCH, 91, 112),
    Button(MAINED_UNIT_REPORT, 77, 114),
    Button(MAINED_SETTINGS, 83, 136),
    Button(MAINED_PLAY, 77, -1),
    {.flags = HS_SHOWN, .left = 0, .top = 22, .right = 799, .bottom = 571, .hover = MainEditHover},
    {.flags = HS_END},
};
static_assert(std::size(gMainEditHotspots) == MAINED_BUTTON_COUNT + 1);

// Each player of the scenario takes its place in the game, as it would from the file.
void SetPlayerEntriesFromScenario()
{
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    const ScenarioPlayer& player = gScenario.players[p];
    if (player.nations[0] != 0)
      SetPlayerEntry(p, player.western, player.stance);
  }
}

// Button 13: the scenario as it stands is played from its first turn.
void PlayEditedScenario()
{
  gInEditor = 0;
  gFogOfWar = 1;
  SetPlayerEntriesFromScenario();
  // The working lists a loaded scenario gets, so that victory and supply count as in play.
  SetStartingPrestige(false);
  BuildVictoryHexLists();
  BuildAirfieldList();
  MarkOwnedPortsSupply();
  SetHexSideBits();
  StartFirstTurn(false, 0);
  SetGameMode(GM_MAIN_MAP, 1);
}

// After a batch run the scenario in the tables is the last file's: the editor starts afresh.
void StartEditorAfresh(int saved)
{
  if (saved < 0)
    return;   // the question was answered No: nothing changed
  char text[80];
  std::snprintf(text, sizeof text, "%d scenario files were saved.", saved);
  ShowDialogMessage("MAIN EDIT MODE", text);
  ClearEditorScenario();
  SetNewScenarioDefaults();
  gCurrentMap = -1;
  SetGameMode(GM_EDIT_SCENARIO_LIST, 1);
}

// Button 5, and the end of a compilation: the campaign in memory as a .cam file. One that the
// game would refuse to load is not written.
void SaveCampaignFromDialog()
{
  if (!CheckCampaign(gCampaign, "in memory")) {
    ShowDialogMessage("MAIN EDIT MODE", "There is no campaign to save: compile a campaign script first.");
    return;
  }
  char path[GAME_PATH_SIZE];
  if (ChooseSaveFile(path, sizeof path, FILE_KIND_CAMPAIGN) && !SaveCampaignFile(path))
    ShowDialogMessage("MAIN EDIT MODE", "The campaign file could not be written.");
  RequestRedraw(1);
}

// Button 4: a script chosen among the text files is compiled; only a script without a fault
// replaces the campaign in memory and goes on to be saved.
void CompileCampaignScript()
{
  StopMusic();
  char path[GAME_PATH_SIZE];
  if (!ChooseOpenFile(path, sizeof path, FILE_KIND_TEXT))
    return;
  if (!CompileCampaignScriptFile(path, nullptr)) {
    ShowDialogMessage("MAIN EDIT MODE", "The campaign script has faults; the log names each with its line.");
    return;
  }
  SaveCampaignFromDialog();
}

void UnitReportButton()
{
  ShowDialogMessage("MAIN EDIT MODE", WriteUnitReport() ? "The unit report is report.txt in the program folder."
                                                        : "The unit report could not be written.");
}

void MainEditClick()
{
  switch (gActiveButton) {
    case MAINED_EDITOR: SetGameMode(GM_EDIT_SCENARIO_LIST, 1); break;
    case MAINED_MAP_EDITOR: OpenMapEditor(); break;
    case MAINED_HEX_DATA: SetGameMode(GM_EDIT_HEX_DATA, 1); break;
    case MAINED_IMPORT: ImportEquipmentText(); break;
    case MAINED_COMPILE: CompileCampaignScript(); break;
    case MAINED_SAVE_CAMPAIGN: SaveCampaignFromDialog(); break;
    case MAINED_HEX_SETUP: SetGameMode(GM_EDIT_HEX_SETUP, 1); break;
    case MAINED_CHOOSE_SCENARIO: OpenChooseScenarioDialog(); break;
    case MAINED_PLAYER_IMPORT: ImportPlayerText(); break;
    case MAINED_FIX_INFANTRY: StartEditorAfresh(FixInfantryStrength()); break;
    case MAINED_RESET_ENTRENCH: StartEditorAfresh(ResetEntrenchments()); break;
    case MAINED_UNIT_REPORT: UnitReportButton(); break;
    case MAINED_SETTINGS: OpenScenarioSettingsDialog(); break;
    case MAINED_PLAY: PlayEditedScenario(); break;
    default: break;
  }
}

void MainEditRightClick()
{
  const int button = gActiveButton;
  if (button <= MAINED_SAVE_CAMPAIGN || button == MAINED_PLAY)
    AskAndEndProgram();
}

}  // namespace

bool OpenMainEditMode()
{
  const s32 mode = gGameMode;
  if (!gInEditor || gCurrentMap < 0 || mode < GM_EDIT_SCENARIO_LIST || mode > GM_EDIT_LEADERS)
    return false;
  if (gStrategicMap)
    ToggleStrategicMap();
  SetGameMode(GM_EDIT_MAIN, 1);
  return true;
}

void EnterEditMain()
{
  // 1. Every unit shows; the toolbar is current.
  gFogOfWar = 0;
  SetHotspotList(gMainEditHotspots);
  if (IsModalGameMode(gLastGameMode))
    return;
  // 2. The map with its units, nothing tinted.
  SetShadeRefreshCallback(ShadeRefreshAll);
  DrawMapObjects(0, 1);
  RequestRedraw(0);
}

void DrawEditMain()
{
  DrawMainScreen();
  PrintInArea(AREA_MODE, "MAIN EDIT MODE");
}

void RedrawAfterDialog()
{
  gRedrawScreen = 2;
  gRedrawAll = 1;
}
