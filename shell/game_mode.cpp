// game_mode.cpp -- the mode table and the mode switch.
//
// Owns gGameMode, gLastGameMode and the list of the screen under an overlay. Every mode has one row: enter routine, screen draw
// routine, overlay box, message procedure, Esc action and whether its screen is built; a
// null entry means the default (EnterMainScreen, DrawMainScreen, no box, the main window's
// procedure, no Esc action).
#include "shell/game_mode.h"

#include "editor/forces_page.h"
#include "editor/game_config.h"
#include "editor/hex_data.h"
#include "editor/hex_setup.h"
#include "editor/leader_page.h"
#include "editor/main_edit.h"
#include "editor/map_editor.h"
#include "editor/map_chooser.h"
#include "editor/player_editor.h"
#include "editor/players_page.h"
#include "editor/prestige_page.h"
#include "editor/scenario_list.h"
#include "editor/unit_attributes.h"
#include "game/air_flights.h"
#include "game/placement.h"
#include "game/player.h"
#include "net/mplay_setup.h"
#include "screens/air_menu.h"
#include "screens/air_supremacy.h"
#include "screens/army_roster.h"
#include "screens/briefing.h"
#include "screens/campaign_select.h"
#include "screens/deploy_panel.h"
#include "screens/dossier_screen.h"
#include "screens/end_screen.h"
#include "screens/high_score_screen.h"
#include "screens/main_map.h"
#include "screens/main_map_panels.h"
#include "screens/new_equipment.h"
#include "screens/options_menu.h"
#include "screens/purchase_screen.h"
#include "screens/save_load_screen.h"
#include "screens/inspect_unit.h"
#include "screens/scenario_select.h"
#include "screens/start_menu.h"
#include "screens/unit_screen.h"
#include "shell/app_state.h"
#include "shell/cursor.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/message_window.h"
#include "shell/movie.h"
#include "shell/dirty_rects.h"
#include "shell/screen.h"
#include "shell/text_draw.h"
#include "shell/popup_menu.h"
#include "shell/text_entry.h"
#include "shell/timed_wait.h"
#include "shell/yes_no_box.h"

std::atomic<s32> gGameMode{GM_NONE};
s32 gLastGameMode = GM_NONE;

namespace {

// The list that was current when an overlay opened over a screen, null outside overlays.
Hotspot* gUnderlayHotspots = nullptr;
std::atomic<bool> gDrawingUnderlay{false};   // DrawGameModeUnderlay runs

using Routine = void (*)();

struct GameModeEntry {
  Routine enter;        // null: EnterMainScreen
  Routine draw;         // null: DrawMainScreen
  Routine overlay;      // the box an overlay draws over the screen underneath
  GameModeProc proc;    // null: the main window's procedure
  Routine escape;       // null: Esc does nothing
};

// The backdrop keeps no buttons of the screen before it: an empty list is current.
Hotspot gBackdropHotspots[] = {{.flags = HS_END}};

void EnterMapBackdrop()
{
  SetHotspotList(gBackdropHotspots);
  gHotspotCount = -1;
}

void EnterTextEntryMode() {}   // the text entry is built by its caller before the switch

// The message window is an overlay built by OpenMessageWindow: the screen under it keeps its
// list, and the main map's set-up (its notice of arrived reinforcements, a box of its own)
// waits until the map is entered again.
void EnterMessageWindowMode() {}

void EnterDeployMode() { InitDeployPanel(gCurrentPlayer); }

void EnterEditDeployMode()
{
  gDeployWholeZone = 1;
  InitDeployPanel(gCurrentPlayer);
}


void EscapeStartMenu()
{
  gActiveButton = 9;   // the quit button
  StartMenuClick();
}

void EscapeMainMap()
{
  gActiveButton = 12;   // the game menu button
  MainButtonClicked();
}

void EscapePopupMenu() { gPopupRunning = 0; }

constexpr GameModeEntry gGameModeTable[GM_COUNT] = {
    /* 0 */ {},
    /* 1 GM_MAP_BACKDROP */ {EnterMapBackdrop, DrawMapBackdrop, nullptr, nullptr, nullptr},
    /* 2 GM_START_MENU */ {EnterStartScreen, DrawStartScreen, nullptr, nullptr, EscapeStartMenu},
    /* 3 GM_TEXT_SCREEN */ {EnterCreditsScreen, DrawCreditsScreen, nullptr, nullptr, OnCreditsScreenDone},
    /* 4 GM_EMAIL_GAME_START */ {EnterEmailGameStart, DrawEmailGameStart, nullptr, nullptr, EscapeEmailGameStart},
    /* 5 GM_MAIN_MAP */ {EnterMainScreen, DrawMainScreen, nullptr, nullptr, EscapeMainMap},
    /* 6 GM_PURCHASE */ {EnterPurchaseScreen, DrawPurchaseScreen, nullptr, nullptr, LeavePurchaseScreen},
    /* 7 GM_UPGRADE */ {EnterPurchaseScreen, DrawPurchaseScreen, nullptr, nullptr, LeavePurchaseScreen},
    /* 8 GM_PURCHASE_EDITOR */ {EnterPurchaseScreen, DrawPurchaseScreen, nullptr, nullptr, LeavePurchaseScreen},
    /* 9 GM_SAVE_GAME */ {EnterSaveLoadScreen, DrawSaveLoadScreen, nullptr, nullptr, SaveScreenCancel},
    /* 10 GM_LOAD_GAME */ {EnterSaveLoadScreen, DrawSaveLoadScreen, nullptr, nullptr, SaveScreenCancel},
    /* 11 GM_SAVE_SCENARIO */ {EnterSaveLoadScreen, DrawSaveLoadScreen, nullptr, nullptr, SaveScreenCancel},
    /* 12 GM_LOADSAVE_OPTIONS */ {EnterOptionsMenu, nullptr, DrawOptionsMenu, nullptr, OptionsCancel},
    /* 13 GM_POPUP_MENU */ {EnterPopupMenu, DrawMainScreen, nullptr, PopupMenuProc, EscapePopupMenu},
    /* 14 GM_BRIEFING */ {InitBriefingScreen, DrawBriefingScreen, nullptr, nullptr, FullScreenButton},
    /* 15 GM_END_OF_SCENARIO */ {InitEndScreen, DrawEndScreen, nullptr, nullptr, FullScreenButton},
    /* 16 GM_MAP_REVEALED */ {EnterMainScreen, DrawMainScreen, nullptr, nullptr, LeaveScenario},
    /* 17 GM_DOSSIER */ {InitDossierScreen, DrawDossierScreen, nullptr, nullptr, OnDossierDone},
    /* 18 GM_HIGH_SCORES */ {InitHighScoreScreen, DrawHighScoreScreen, nullptr, nullptr, OnHighScoreDone},
    /* 19 GM_MULTIPLAYER_SETUP */ {InitMplayScreen, DrawMplayScreen, nullptr, nullptr, StartMplayGameClick},
    /* 20 GM_INSPECT_UNIT */ {EnterInspectUnit, DrawInspectUnit, nullptr, nullptr, CloseInspectUnit},
    /* 21 GM_USER_SCENARIO_SELECT */ {InitScenarioScreen, DrawScenarioScreen, nullptr, nullptr, ScenarioScreenBack},
    /* 22 GM_SCENARIO_SELECT */ {InitScenarioScreen, DrawScenarioScreen, nullptr, nullptr, ScenarioScreenBack},
    /* 23 GM_CAMPAIGN_SELECT */ {InitCampaignScreen, DrawCampaignScreen, nullptr, nullptr, OnCampaignScreenCancel},
    /* 24 GM_MAP_CHOOSER */ {EnterMapChooser, DrawMapChooser, nullptr, nullptr, MapChooserEscape},
    /* 25 GM_FORCES */ {EnterForcesScreen, DrawForcesScreen, nullptr, nullptr, LeaveForcesScreen},
    /* 26 GM_DEPLOY */ {EnterDeployMode, DrawMainScreen, nullptr, nullptr, OnDeployDone},
    /* 27 GM_TIMED_WAIT */ {EnterTimedWait, nullptr, nullptr, TimedWaitProc, nullptr},
    /* 28 GM_YES_NO */ {EnterYesNoBox, nullptr, DrawYesNoBox, nullptr, nullptr},
    /* 29 GM_TEXT_ENTRY */ {EnterTextEntryMode, nullptr, nullptr, TextEntryProc, nullptr},
    /* 30 GM_MOVIE_STREAM */ {InitMovieScreen, DrawMainScreen, nullptr, MovieStreamProc, nullptr},
    /* 31 GM_UNIT_INFO */ {InitUnitScreen, DrawUnitScreen, nullptr, nullptr, CloseUnitScreen},
    /* 32 GM_NEW_EQUIPMENT */ {InitNewEquipScreen, DrawNewEquipScreen, nullptr, nullptr, CloseNewEquipScreen},
    /* 33 GM_MESSAGE_WINDOW */ {EnterMessageWindowMode, nullptr, DrawMessageText, nullptr, nullptr},
    /* 34 GM_AIR_MISSION_MENU */ {OpenAirMissionMenu, DrawAirMissionMenu, nullptr, nullptr, CloseAirMissionMenu},
    /* 35 GM_AIR_MISSION_FLIGHT */ {EnterMainScreen, DrawMainScreen, nullptr, nullptr, nullptr},
    /* 36 GM_AIR_MISSION_TARGET */ {EnterMainScreen, DrawMainScreen, nullptr, nullptr, CancelAirMission},
    /* 37 GM_AIR_SUPREMACY */ {OpenAirSupremacyScreen, DrawAirSupremacyScreen, nullptr, nullptr, CloseAirSupremacyScreen},
    /* 38 GM_EDIT_SCENARIO_LIST */ {EnterEditScenarioList, DrawEditScenarioList, nullptr, nullptr, EditScenarioListEscape},
    /* 39 GM_EDIT_PLAYER */ {EnterPlayerEditor, DrawPlayerEditorScreen, nullptr, nullptr, PlayerEditorEscape},
    /* 40 GM_EDIT_GAME_CONFIG */ {EnterEditGameConfig, DrawEditGameConfig, nullptr, nullptr, EditGameConfigEscape},
    /* 41 GM_EDIT_PLAYERS */ {EnterEditPlayers, DrawEditPlayers, nullptr, nullptr, EditPlayersEscape},
    /* 42 GM_EDIT_FORCES */ {EnterEditForces, DrawEditForces, nullptr, nullptr, EditForcesEscape},
    /* 43 GM_EDIT_LEADERS */ {EnterEditLeaders, DrawEditLeaders, nullptr, nullptr, EditLeadersEscape},
    /* 44 GM_EDIT_PRESTIGE_BUCKETS */ {EnterEditPrestigeBuckets, DrawEditPrestigeBuckets, nullptr, nullptr, PrestigePageBack},
    /* 45 GM_EDIT_UNIT_ATTRIBUTES */ {EnterEditUnitAttributes, DrawEditUnitAttributes, nullptr, nullptr, AttributePageBack},
    /* 46 GM_EDIT_HEX_SETUP */ {EnterEditHexSetup, DrawEditHexSetup, nullptr, nullptr, HexSetupBack},
    /* 47 GM_EDIT_DEPLOY */ {EnterEditDeployMode, DrawMainScreen, nullptr, nullptr, OnDeployDone},
    /* 48 GM_EDIT_MAIN */ {EnterEditMain, DrawEditMain, nullptr, nullptr, nullptr},
    /* 49 GM_EDIT_MAP */ {EnterEditMap, DrawEditMap, nullptr, EditMapProc, nullptr},
    /* 50 GM_EDIT_HEX_DEPLOY */ {EnterEditDeployMode, DrawMainScreen, nullptr, nullptr, OnDeployDone},
    /* 51 GM_EDIT_HEX_DATA */ {EnterEditHexData, DrawEditHexData, nullptr, nullptr, nullptr},
    /* 52 GM_RETURN_TO_START */ {ResetToStartScreen, DrawMainScreen, nullptr, nullptr, nullptr},
    /* 53 GM_MOVIE */ {InitMovieScreen, DrawMainScreen, nullptr, MovieProc, nullptr},
};

// Null for a mode outside 1-53.
const GameModeEntry* GetGameModeEntry(s32 mode)
{
  if (mode < GM_MAP_BACKDROP || mode >= GM_COUNT)
    return nullptr;
  return &gGameModeTable[mode];
}

}  // namespace

void SetGameMode(s32 mode, u8 redraw)
{
  if (mode == gGameMode)
    return;
  // 1. The next copy moves the whole screen; cursor and hint belong to the old screen.
  MarkWholeScreenDirty();
  SetCursorShape(0);
  HideHint();
  gLastGameMode = gGameMode;
  gGameMode = mode;
  // An overlay opened over a screen keeps that screen's list for drawing it; one overlay
  // over another keeps the first screen's.
  if (!IsOverlayGameMode(gLastGameMode))
    gUnderlayHotspots = IsOverlayGameMode(mode) ? gHotspotList : nullptr;
  // 2. The new screen builds itself.
  const GameModeEntry* entry = GetGameModeEntry(mode);
  Routine enter = (entry != nullptr && entry->enter != nullptr) ? entry->enter : EnterMainScreen;
  enter();
  // 3. Drawn at once when asked.
  if (redraw)
    RequestRedraw(1);
}

void RestoreLastGameMode()
{
  const s32 left = gGameMode;
  gRedrawAll = 1;
  SetGameMode(gLastGameMode, 0);
  gLastGameMode = left;
}

void SetGameModeReturningTo(s32 mode, s32 returnMode, u8 redraw)
{
  if (mode == returnMode) {
    SetGameMode(mode, redraw);
    return;
  }
  gGameMode = returnMode;   // not entered: only gLastGameMode takes it
  SetGameMode(mode, redraw);
}

bool IsOverlayGameMode(s32 mode)
{
  return mode == GM_LOADSAVE_OPTIONS || mode == GM_TIMED_WAIT || mode == GM_YES_NO
      || mode == GM_TEXT_ENTRY || mode == GM_MESSAGE_WINDOW;
}

bool IsModalGameMode(s32 mode)
{
  return mode == GM_TIMED_WAIT || mode == GM_YES_NO || mode == GM_TEXT_ENTRY;
}

GameModeProc GetGameModeProc(s32 mode)
{
  const GameModeEntry* entry = GetGameModeEntry(mode);
  return entry != nullptr ? entry->proc : nullptr;
}

void DrawGameModeScreen(s32 mode)
{
  const GameModeEntry* entry = GetGameModeEntry(mode);
  Routine draw = (entry != nullptr && entry->draw != nullptr) ? entry->draw : DrawMainScreen;
  draw();
}

void DrawGameModeUnderlay()
{
  gDrawingUnderlay = true;
  DrawWithHotspotList(gUnderlayHotspots, [] { DrawGameModeScreen(gLastGameMode); });
  gDrawingUnderlay = false;
}

s32 GetDrawnGameMode() { return gDrawingUnderlay ? gLastGameMode : s32(gGameMode); }

void DrawUnderlayHotspots()
{
  if (gUnderlayHotspots != nullptr)
    DrawWithHotspotList(gUnderlayHotspots, DrawAllHotspots);
}

void DrawGameModeOverlay(s32 mode)
{
  const GameModeEntry* entry = GetGameModeEntry(mode);
  if (entry != nullptr && entry->overlay != nullptr)
    entry->overlay();
}

bool RunGameModeEscape()
{
  const GameModeEntry* entry = GetGameModeEntry(gGameMode);
  if (entry == nullptr || entry->escape == nullptr)
    return false;
  entry->escape();
  return true;
}
