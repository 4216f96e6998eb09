// scenario_dialogs.cpp -- dialogs 114 (scenario settings) and 127 (choose a scenario to play).
//
// Owns gMapLoadedInDialog. Dialog 114 fills its controls from gScenario and writes them back
// when it is left with QUIT or before a save, each number clamped to what the scenario's
// rules allow, so a typed value can never leave the scenario out of range.
#include "editor/scenario_dialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "editor/editor_scenario.h"
#include "editor/hex_data.h"
#include "editor/main_edit.h"
#include "game/game_files.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/turn.h"
#include "game/weather.h"
#include "net/session.h"
#include "platform/debug_log.h"
#include "shell/app_state.h"
#include "shell/dialog.h"
#include "shell/file_dialog.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "shell/screen.h"

// Drives two dialogs built from constant control tables. In the settings dialog most edits stay in
// the controls until QUIT or a save copies them into gScenario, while Load Scenario, Clear
// Scenario and the two file choosers change gScenario at once and refresh the controls. The map
// itself is loaded only after that dialog has closed, as told by gScenarioJustLoaded and
// gMapLoadedInDialog. The choosing dialog shows gScenarioList and, on OK, loads the selected
// entry, sets up its players and starts the first turn; the list is freed once the dialog is
// closed.
u8 gMapLoadedInDialog = 0;

namespace {

constexpr int MAX_TURNS = 30;
constexpr int MAX_YEAR = 127;
constexpr int MAX_AIR_LEVEL = 100;
constexpr int MAX_PRESTIGE = 30000;
constexpr int MAX_AIR_POINTS = 95;
constexpr int MAX_VICTORY_COUNT = 50;   // a side's victory-hex list
constexpr int MAX_AIR_COST = 255;
constexpr int TITLE_CHARS = 30;
constexpr int TEXT_GROUND_FIRST = 170;
constexpr int TEXT_SIDE_FIRST = 32;

// These ids have a gap after the second, so they are looked up here and not counted from a first
// id like the other per-player controls.
constexpr int kAirPointsIds[MAX_PLAYERS] = {552, 553, 556, 557};

// The position in each of these lists is the value the scenario stores as well as the row in the
// combo, so changing the order would change what existing scenarios mean.
const char* const kSkyNames[] = {"Fair", "Cloudy", "Rain", "Snow"};
const char* const kLatitudeNames[] = {"desert", "subtropical", "temperate warm", "temperate cool", "subarctic"};
const char* const kStanceNames[] = {"Defensive", "Offensive"};

// ---- dialog 114's template ----

constexpr DialogControlDef Label(int x, int y, int w, const char* text)
{
  // Labels share one id, as no routine here addresses them.
  return {.kind = DLG_STATIC, .id = 9000, .x = s16(x), .y = s16(y), .w = s16(w), .h = 16, .text = text};
}
constexpr DialogControlDef Combo(int id, int x, int y, int w)
{
  return {.kind = DLG_COMBO, .id = s16(id), .x = s16(x), .y = s16(y), .w = s16(w), .h = 20};
}
constexpr DialogControlDef Number(int id, int x, int y, int w, int digits)
{
  // The digit count limits only what can be typed; the range is enforced when ReadScenarioDialog
  // clamps the value.
  return {.kind = DLG_EDIT, .id = s16(id), .x = s16(x), .y = s16(y), .w = s16(w), .h = 20, .flags = DLG_NUMBER,
          .maxChars = s16(digits)};
}
constexpr DialogControlDef Check(int id, int x, int y, int w, const char* text)
{
  return {.kind = DLG_CHECK, .id = s16(id), .x = s16(x), .y = s16(y), .w = s16(w), .h = 18, .text = text};
}
constexpr DialogControlDef Push(int id, int x, int y, int w, const char* text, u8 flags = 0)
{
  return {.kind = DLG_BUTTON, .id = s16(id), .x = s16(x), .y = s16(y), .w = s16(w), .h = 24, .text = text,
          .flags = flags};
}
constexpr DialogControlDef Frame(int x, int y, int w, int h, const char* text)
{
  return {.kind = DLG_GROUP, .id = 9001, .x = s16(x), .y = s16(y), .w = s16(w), .h = s16(h), .text = text};
}

// A player's frame runs the dialog's width: five nation lists wide enough for the longest
// nation name, then the stance, prestige and air points on a second line.
constexpr int PY(int i) { return 2 + 78 * i; }
// Five lists end at 12 + 4 x 116 + 112 = 588, just short of the "Western?" box at 604.
constexpr int NATION_X = 12, NATION_STEP = 116, NATION_W = 112;
constexpr const char* kPlayerTitles[MAX_PLAYERS] = {"Player 1", "Player 2", "Player 3", "Player 4"};

// List j of player p has the id SCENDLG_NATION_FIRST + 5 x p + j, so the fourth list of the second
// player is the first id + 8. Filling and reading use the same formula, so all three must change
// together.
#define PLAYER_CONTROLS(i)                                                                          \
  Frame(4, PY(i), 778, 74, kPlayerTitles[i]),                                                       \
      Combo(SCENDLG_NATION_FIRST + 5 * (i), NATION_X, PY(i) + 20, NATION_W),                        \
      Combo(SCENDLG_NATION_FIRST + 5 * (i) + 1, NATION_X + NATION_STEP, PY(i) + 20, NATION_W),      \
      Combo(SCENDLG_NATION_FIRST + 5 * (i) + 2, NATION_X + 2 * NATION_STEP, PY(i) + 20, NATION_W),  \
      Combo(SCENDLG_NATION_FIRST + 5 * (i) + 3, NATION_X + 3 * NATION_STEP, PY(i) + 20, NATION_W),  \
      Combo(SCENDLG_NATION_FIRST + 5 * (i) + 4, NATION_X + 4 * NATION_STEP, PY(i) + 20, NATION_W),  \
      Check(SCENDLG_WESTERN_FIRST + (i), 604, PY(i) + 22, 100, "Western?"),                        \
      Label(12, PY(i) + 50, 64, "AI Stance"), Combo(SCENDLG_STANCE_FIRST + (i), 78, PY(i) + 48, 100), \
      Label(200, PY(i) + 50, 110, "Starting Prestige"),                                             \
      Number(SCENDLG_PRESTIGE_FIRST + (i), 312, PY(i) + 48, 70, 5),                                 \
      Label(404, PY(i) + 50, 110, "Max Air Points"), Number(kAirPointsIds[i], 516, PY(i) + 48, 70, 2)

// The two side frames start at 4 and 396; each is 386 wide, which leaves 6 pixels between them.
constexpr int SX(int s) { return 4 + 392 * s; }
constexpr int SIDE_Y = 314;
constexpr const char* kSideTitles[SCEN_SIDES] = {"Eastern", "Western"};

#define SIDE_CONTROLS(s)                                                                                    \
  Frame(SX(s), SIDE_Y, 386, 74, kSideTitles[s]), Label(SX(s) + 8, SIDE_Y + 22, 70, "Air Cost"),            \
      Number(SCENDLG_AIR_COST_FIRST + (s), SX(s) + 80, SIDE_Y + 20, 40, 3),                                 \
      Label(SX(s) + 134, SIDE_Y + 22, 120, "Turn Trigger Ends"),                                            \
      Number(SCENDLG_TRIGGER_END_FIRST + (s), SX(s) + 256, SIDE_Y + 20, 40, 2),                             \
      Label(SX(s) + 8, SIDE_Y + 48, 110, "Trigger Prestige"),                                               \
      Number(SCENDLG_TRIGGER_PRESTIGE_FIRST + (s), SX(s) + 120, SIDE_Y + 46, 60, 5),                        \
      Check(SCENDLG_OFFENSE_FIRST + (s), SX(s) + 200, SIDE_Y + 48, 100, "Offense?")

// Top of the scenario-wide controls: the side frames end at 314 + 74 = 388. The rows below and the
// dialog's height are measured from it.
constexpr int Y0 = 394;
// The two file name fields accept one character less than SCEN_NAME_SIZE, which leaves room for
// the end of the string in the scenario's fixed field.
constexpr DialogControlDef kScenarioControls[] = {
    PLAYER_CONTROLS(0), PLAYER_CONTROLS(1), PLAYER_CONTROLS(2), PLAYER_CONTROLS(3), SIDE_CONTROLS(0), SIDE_CONTROLS(1),
    Label(4, Y0 + 3, 40, "Title"),
    {.kind = DLG_EDIT, .id = SCENDLG_TITLE, .x = 48, .y = Y0, .w = 300, .h = 20, .maxChars = TITLE_CHARS},
    Label(360, Y0 + 3, 36, "Map"),
    {.kind = DLG_EDIT, .id = SCENDLG_MAP, .x = 398, .y = Y0, .w = 150, .h = 20, .flags = DLG_FILE_NAME,
     .maxChars = SCEN_NAME_SIZE - 1},
    Push(SCENDLG_LOAD_MAP, 552, Y0 - 2, 90, "Load Map"),
    Label(4, Y0 + 29, 80, "Description"),
    {.kind = DLG_EDIT, .id = SCENDLG_DESCRIPTION, .x = 88, .y = Y0 + 26, .w = 150, .h = 20, .flags = DLG_FILE_NAME,
     .maxChars = SCEN_NAME_SIZE - 1},
    Push(SCENDLG_LOAD_DESCRIPTION, 242, Y0 + 24, 90, "Load Desc"),
    Label(360, Y0 + 29, 60, "Location"), Number(SCENDLG_LOCATION_X, 424, Y0 + 26, 40, 3),
    Number(SCENDLG_LOCATION_Y, 468, Y0 + 26, 40, 3),
    Check(SCENDLG_HIDDEN, 520, Y0 + 28, 110, "Don't Show"), Check(SCENDLG_FIRST_TURN_DAY, 640, Y0 + 28, 140, "First Turn Day?"),
    Label(4, Y0 + 55, 30, "Sky"), Combo(SCENDLG_SKY, 36, Y0 + 52, 90),
    Label(134, Y0 + 55, 56, "Latitude"), Combo(SCENDLG_LATITUDE, 192, Y0 + 52, 130),
    Label(330, Y0 + 55, 50, "Ground"), Combo(SCENDLG_GROUND, 382, Y0 + 52, 116),
    Label(506, Y0 + 55, 30, "Day"), Number(SCENDLG_DAY, 538, Y0 + 52, 34, 2),
    Label(580, Y0 + 55, 44, "Month"), Number(SCENDLG_MONTH, 626, Y0 + 52, 34, 2),
    Label(668, Y0 + 55, 36, "Year"), Number(SCENDLG_YEAR, 706, Y0 + 52, 44, 4),
    Label(4, Y0 + 81, 80, "Total Turns"), Number(SCENDLG_TOTAL_TURNS, 86, Y0 + 78, 40, 2),
    Label(136, Y0 + 81, 120, "Starting Air Level"), Number(SCENDLG_AIR_LEVEL, 258, Y0 + 78, 40, 3),
    Label(310, Y0 + 81, 56, "# Turns"), Number(SCENDLG_TURNS_FIRST, 368, Y0 + 78, 40, 2),
    Number(SCENDLG_TURNS_FIRST + 1, 412, Y0 + 78, 40, 2), Number(SCENDLG_TURNS_FIRST + 2, 456, Y0 + 78, 40, 2),
    Label(506, Y0 + 81, 64, "# Victory"), Number(SCENDLG_VICTORY_FIRST, 572, Y0 + 78, 40, 2),
    Number(SCENDLG_VICTORY_FIRST + 1, 616, Y0 + 78, 40, 2), Number(SCENDLG_VICTORY_FIRST + 2, 660, Y0 + 78, 40, 2),
    Label(368, Y0 + 101, 330, "Brilliant, Norm, Minor"),
    Push(SCENDLG_LOAD_SCENARIO, 4, Y0 + 128, 120, "Load Scenario"),
    Push(SCENDLG_SAVE_SCENARIO, 130, Y0 + 128, 120, "Save Scenario"),
    Push(SCENDLG_CLEAR_SCENARIO, 256, Y0 + 128, 120, "Clear Scenario"),
    Push(SCENDLG_QUIT, 680, Y0 + 128, 100, "QUIT", DLG_DEFAULT),
};
#undef PLAYER_CONTROLS
#undef SIDE_CONTROLS
const DialogTemplate kScenarioTemplate = {"Scenario", 786, Y0 + 158, kScenarioControls, int(std::size(kScenarioControls))};

// ---- filling ----

const char* NationName(int nation) { return (nation >= 1 && nation <= 20) ? TextOf(TEXT_GUI, nation - 1) : ""; }

// Must run once per dialog, because each call appends rows. "None" comes first, so a row's number
// equals the nation number, with 0 for no nation.
void FillScenarioLists(Dialog* d)
{
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    for (int j = 0; j < SCEN_NATIONS; ++j) {
      const int id = SCENDLG_NATION_FIRST + 5 * p + j;
      AddDialogRow(d, id, "None");
      for (int n = 1; n <= 20; ++n)
        AddDialogRow(d, id, NationName(n));
    }
    for (const char* stance : kStanceNames)
      AddDialogRow(d, SCENDLG_STANCE_FIRST + p, stance);
  }
  AddDialogRow(d, SCENDLG_GROUND, TextOf(TEXT_GUI, TEXT_GROUND_FIRST));
  AddDialogRow(d, SCENDLG_GROUND, TextOf(TEXT_GUI, TEXT_GROUND_FIRST + 1));
  for (const char* sky : kSkyNames)
    AddDialogRow(d, SCENDLG_SKY, sky);
  for (const char* latitude : kLatitudeNames)
    AddDialogRow(d, SCENDLG_LATITUDE, latitude);
}

void FillScenarioDialog(Dialog* d, bool withLists)
{
  // Loading or clearing a scenario refills the values only; adding the list rows again would
  // double them.
  if (withLists)
    FillScenarioLists(d);
  const Scenario& s = gScenario;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    const ScenarioPlayer& player = s.players[p];
    // A nation above 20 has no row and is shown as "None", so leaving with QUIT then stores 0 for
    // it.
    for (int j = 0; j < SCEN_NATIONS; ++j)
      SetDialogSelection(d, SCENDLG_NATION_FIRST + 5 * p + j, player.nations[j] <= 20 ? player.nations[j] : 0);
    SetDialogSelection(d, SCENDLG_STANCE_FIRST + p, player.stance ? 1 : 0);
    SetDialogItemInt(d, SCENDLG_PRESTIGE_FIRST + p, player.prestige);
    CheckDialogButton(d, SCENDLG_WESTERN_FIRST + p, player.western != 0);
    SetDialogItemInt(d, kAirPointsIds[p], player.maxAirPoints);
  }
  for (int side = 0; side < SCEN_SIDES; ++side) {
    SetDialogItemInt(d, SCENDLG_AIR_COST_FIRST + side, s.airCost[side]);
    SetDialogItemInt(d, SCENDLG_TRIGGER_END_FIRST + side, s.triggerEndTurn[side]);
    SetDialogItemInt(d, SCENDLG_TRIGGER_PRESTIGE_FIRST + side, s.triggerPrestige[side]);
    CheckDialogButton(d, SCENDLG_OFFENSE_FIRST + side, s.offensive[side] != 0);
  }
  // The scenario's location is kept in the first player's record, not in a field of its own.
  SetDialogItemInt(d, SCENDLG_LOCATION_X, s.players[0].locationX);
  SetDialogItemInt(d, SCENDLG_LOCATION_Y, s.players[0].locationY);
  // A scenario without a valid title id, or whose text is not there, shows an empty title.
  const char* title = (s.titleId >= 0 && s.titleId < TEXTS_PER_SLOT) ? gTextTable[TEXT_SCENARIO][s.titleId] : nullptr;
  SetDialogItemText(d, SCENDLG_TITLE, title != nullptr ? title : "");
  char name[SCEN_NAME_SIZE + 1];
  // The stored name may fill its field without an end mark, so at most SCEN_NAME_SIZE characters
  // are read into a buffer that is one longer.
  std::snprintf(name, sizeof name, "%.*s", SCEN_NAME_SIZE, s.mapName);
  SetDialogItemText(d, SCENDLG_MAP, name);
  std::snprintf(name, sizeof name, "%.*s", SCEN_NAME_SIZE, s.descriptionName);
  SetDialogItemText(d, SCENDLG_DESCRIPTION, name);
  // A stored value beyond the name table selects row 0, here and for the latitude.
  SetDialogSelection(d, SCENDLG_SKY, s.weather < std::size(kSkyNames) ? s.weather : 0);
  SetDialogSelection(d, SCENDLG_LATITUDE, s.latitude < std::size(kLatitudeNames) ? s.latitude : 0);
  SetDialogSelection(d, SCENDLG_GROUND, s.ground ? 1 : 0);
  SetDialogItemInt(d, SCENDLG_DAY, s.startDay);
  SetDialogItemInt(d, SCENDLG_MONTH, s.startMonth);
  SetDialogItemInt(d, SCENDLG_YEAR, GetDisplayedYear(s.startYear));
  SetDialogItemInt(d, SCENDLG_TOTAL_TURNS, s.totalTurns);
  SetDialogItemInt(d, SCENDLG_AIR_LEVEL, s.startAirLevel);
  for (int k = 0; k < 3; ++k) {
    SetDialogItemInt(d, SCENDLG_TURNS_FIRST + k, s.turnLimits[k]);
    SetDialogItemInt(d, SCENDLG_VICTORY_FIRST + k, s.victoryCounts[k]);
  }
  CheckDialogButton(d, SCENDLG_FIRST_TURN_DAY, s.firstTurnDay != 0);
  CheckDialogButton(d, SCENDLG_HIDDEN, s.hidden != 0);
}

// ---- reading back ----

int RowOf(Dialog* d, int id, int rows)
{
  // No selection or an unexpected row becomes 0, so the casts to u8 and later table lookups stay
  // in range.
  const int row = GetComboSelection(d, id);
  return (row >= 0 && row < rows) ? row : 0;
}

// The title goes to its slot-5 text (a new one when the scenario has none yet).
void WriteScenarioTitle(const char* title)
{
  // An empty title field leaves the scenario's present title alone.
  if (title[0] == 0)
    return;
  // Counts the end mark too, so the copy below brings it along.
  const int size = int(std::strlen(title)) + 1;
  const int index = (gScenario.titleId >= 0 && gScenario.titleId < TEXTS_PER_SLOT)
                        ? AllocTextAt(TEXT_SCENARIO, gScenario.titleId, size)
                        : AllocText(TEXT_SCENARIO, size);
  // Without room for the text, titleId stays as it is.
  if (index < 0)
    return;
  std::memcpy(gTextTable[TEXT_SCENARIO][index], title, size_t(size));
  gScenario.titleId = s16(index);
}

// A file name the scenario keeps: a plain name that fits its 20-byte field with its end.
void ReadFileNameField(Dialog* d, int id, char* field)
{
  char name[DLG_TEXT_SIZE];
  GetDialogItemText(d, id, name, sizeof name);
  // An empty or unacceptable name keeps the old one; the user gets no message here.
  if (name[0] == 0 || !IsPlainFileName(name, SCEN_NAME_SIZE))
    return;
  // The whole field is cleared first, so a short name leaves no tail of a longer one behind it.
  std::memset(field, 0, SCEN_NAME_SIZE);
  std::memcpy(field, name, std::strlen(name));
}

// The order of reading matters: the total turns limit the trigger ends and turn limits, and the
// year and month limit the day. Each must be stored before the values that depend on it are
// clamped.
void ReadScenarioDialog(Dialog* d)
{
  Scenario& s = gScenario;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    ScenarioPlayer& player = s.players[p];
    // 21 rows: "None" and the nations 1 to 20.
    for (int j = 0; j < SCEN_NATIONS; ++j)
      player.nations[j] = u8(RowOf(d, SCENDLG_NATION_FIRST + 5 * p + j, 21));
    player.stance = u8(RowOf(d, SCENDLG_STANCE_FIRST + p, 2));
    player.prestige = GetDialogItemIntClamped(d, SCENDLG_PRESTIGE_FIRST + p, 0, MAX_PRESTIGE);
    player.western = IsDialogButtonChecked(d, SCENDLG_WESTERN_FIRST + p) ? 1 : 0;
    player.maxAirPoints = s16(GetDialogItemIntClamped(d, kAirPointsIds[p], 0, MAX_AIR_POINTS));
  }
  // Read ahead of the side and turn-limit fields, which may not exceed it. With 20 total turns, a
  // typed trigger end of 25 becomes 20.
  s.totalTurns = u8(GetDialogItemIntClamped(d, SCENDLG_TOTAL_TURNS, 1, MAX_TURNS));
  for (int side = 0; side < SCEN_SIDES; ++side) {
    s.offensive[side] = IsDialogButtonChecked(d, SCENDLG_OFFENSE_FIRST + side) ? 1 : 0;
    s.airCost[side] = u8(GetDialogItemIntClamped(d, SCENDLG_AIR_COST_FIRST + side, 0, MAX_AIR_COST));
    s.triggerEndTurn[side] = u8(GetDialogItemIntClamped(d, SCENDLG_TRIGGER_END_FIRST + side, 0, s.totalTurns));
    s.triggerPrestige[side] = s16(GetDialogItemIntClamped(d, SCENDLG_TRIGGER_PRESTIGE_FIRST + side, 0, MAX_PRESTIGE));
  }
  s.hidden = IsDialogButtonChecked(d, SCENDLG_HIDDEN) ? 1 : 0;
  char title[TITLE_CHARS + 1];
  GetDialogItemText(d, SCENDLG_TITLE, title, sizeof title);
  WriteScenarioTitle(title);
  ReadFileNameField(d, SCENDLG_MAP, s.mapName);
  ReadFileNameField(d, SCENDLG_DESCRIPTION, s.descriptionName);
  s.weather = u8(RowOf(d, SCENDLG_SKY, int(std::size(kSkyNames))));
  s.latitude = u8(RowOf(d, SCENDLG_LATITUDE, int(std::size(kLatitudeNames))));
  s.ground = u8(RowOf(d, SCENDLG_GROUND, 2));
  // The date: a month of the year, a day of that month.
  // Typed as the calendar year; the scenario keeps it as years since 1900.
  s.startYear = s16(GetDialogItemIntClamped(d, SCENDLG_YEAR, GetDisplayedYear(0), GetDisplayedYear(MAX_YEAR)) -
                    GetDisplayedYear(0));
  s.startMonth = s16(GetDialogItemIntClamped(d, SCENDLG_MONTH, 1, 12));
  // Uses the month and year just stored: a typed 31 with month 4 becomes 30, and February's limit
  // depends on the year.
  s.startDay = s16(GetDialogItemIntClamped(d, SCENDLG_DAY, 1, DaysInMonth(s.startMonth, s.startYear)));
  // Limited to a point on the 800 x 600 screen.
  s.players[0].locationX = s16(GetDialogItemIntClamped(d, SCENDLG_LOCATION_X, 0, 799));
  s.players[0].locationY = s16(GetDialogItemIntClamped(d, SCENDLG_LOCATION_Y, 0, 599));
  s.startAirLevel = u8(GetDialogItemIntClamped(d, SCENDLG_AIR_LEVEL, 0, MAX_AIR_LEVEL));
  // The turn limits in order: brilliant, then normal, then minor, none past the last turn.
  int low = 1;
  // Each limit becomes the lowest value allowed for the next: typed 20, 10, 25 with 30 total turns
  // is stored as 20, 20, 25.
  for (int k = 0; k < 3; ++k) {
    s.turnLimits[k] = u8(GetDialogItemIntClamped(d, SCENDLG_TURNS_FIRST + k, low, s.totalTurns));
    low = s.turnLimits[k];
  }
  for (int k = 0; k < 3; ++k)
    s.victoryCounts[k] = u8(GetDialogItemIntClamped(d, SCENDLG_VICTORY_FIRST + k, 0, MAX_VICTORY_COUNT));
  s.firstTurnDay = IsDialogButtonChecked(d, SCENDLG_FIRST_TURN_DAY) ? 1 : 0;
}

bool ScenarioHasTitle(Dialog* d)
{
  char title[TITLE_CHARS + 1];
  // Looks at the control and not at gScenario, which does not have the typed title before
  // ReadScenarioDialog runs.
  GetDialogItemText(d, SCENDLG_TITLE, title, sizeof title);
  return title[0] != 0;
}

// ---- the buttons ----

void LoadScenarioButton(Dialog* d)
{
  char path[GAME_PATH_SIZE];
  // Cancelling the file choice leaves both the scenario and the typed values untouched.
  if (!ChooseOpenFile(path, sizeof path, FILE_KIND_SCENARIO))
    return;
  if (!LoadScenario(path, false, false)) {
    ShowDialogMessage("Load Scenario", "The scenario could not be loaded; nothing was changed.");
    return;
  }
  gHexBrush.nameId = 0;   // the hex names are the loaded scenario's now
  // Shows the loaded values in place of whatever was typed; otherwise QUIT would write the old
  // controls over the new scenario.
  FillScenarioDialog(d, false);
}

void SaveScenarioButton(Dialog* d)
{
  // Checked before a file is asked for, so the user does not pick a name in vain.
  if (!ScenarioHasTitle(d)) {
    ShowDialogMessage("Error", "You must describe scenario before save.");
    return;
  }
  char path[GAME_PATH_SIZE];
  if (!ChooseSaveFile(path, sizeof path, FILE_KIND_SCENARIO))
    return;
  // The controls are read only once a file is chosen, so a cancelled save changes nothing, and
  // before SaveScenario, so the file holds what the dialog shows.
  ReadScenarioDialog(d);
  SaveScenario(path, false);
  gHexBrush.nameId = 0;   // the save renumbered the hex names
}

void ClearScenarioButton(Dialog* d)
{
  // Takes effect at once and asks nothing. The refill that follows keeps a later QUIT from writing
  // the old values back.
  ClearEditorScenario();
  gHexBrush.nameId = 0;
  FillScenarioDialog(d, false);
}

// Load Map and Load Desc: the chosen file's name goes into the scenario's field.
void ChooseFileName(Dialog* d, int kind, int editId, char* field)
{
  char path[GAME_PATH_SIZE];
  if (!ChooseOpenFile(path, sizeof path, kind))
    return;
  char name[GAME_PATH_SIZE];
  // The length must stay below SCEN_NAME_SIZE: 19 characters and the end mark fill the 20 bytes
  // exactly.
  if (!GetFileNamePart(path, name, sizeof name) || std::strlen(name) >= size_t(SCEN_NAME_SIZE)) {
    ShowDialogMessage("Scenario", "The file name is too long: the scenario keeps names of at most 19 characters.");
    return;
  }
  std::memset(field, 0, SCEN_NAME_SIZE);
  std::memcpy(field, name, std::strlen(name));
  // Scenario field and control are set together; if the control kept the old name, QUIT would read
  // it back over the chosen one.
  SetDialogItemText(d, editId, name);
  // Only a chosen map leaves work to do after the dialog: OpenScenarioSettingsDialog sees the flag
  // and loads it. A map name that is merely typed does not set it.
  if (kind == FILE_KIND_MAP)
    gMapLoadedInDialog = 1;
}

void ScenarioDialogProc(Dialog* d, int message, int control, int)
{
  // The first message only fills the controls and returns, so its control argument never reaches
  // the switch.
  if (message == DLG_INIT) {
    FillScenarioDialog(d, true);
    return;
  }
  switch (control) {
    case SCENDLG_LOAD_SCENARIO: LoadScenarioButton(d); break;
    case SCENDLG_SAVE_SCENARIO: SaveScenarioButton(d); break;
    case SCENDLG_CLEAR_SCENARIO: ClearScenarioButton(d); break;
    case SCENDLG_LOAD_MAP: ChooseFileName(d, FILE_KIND_MAP, SCENDLG_MAP, gScenario.mapName); break;
    case SCENDLG_LOAD_DESCRIPTION:
      ChooseFileName(d, FILE_KIND_TEXT, SCENDLG_DESCRIPTION, gScenario.descriptionName);
      break;
    case SCENDLG_QUIT:   // the only way out: Esc does nothing here
      // Reads the controls while the dialog is still open, then ends it.
      ReadScenarioDialog(d);
      EndDialog(d, 1);
      break;
    default: break;
  }
}

// The scenario's own map; a map that does not load leaves the picture as it was.
void LoadScenarioMap(bool forcePicture)
{
  // Remembered so that a failed load can restore the current map after forcePicture has set it to
  // -1.
  const s16 shown = gCurrentMap;
  if (forcePicture)
    gCurrentMap = -1;
  char name[SCEN_NAME_SIZE + 1];
  std::snprintf(name, sizeof name, "%.*s", SCEN_NAME_SIZE, gScenario.mapName);
  if (!LoadMap(name, true)) {
    gCurrentMap = shown;
    ShowDialogMessage("Scenario", "The scenario's map could not be loaded: the map shown is the one before.");
    return;
  }
  // Overlays and map objects are put on the new map before the redraw is asked for.
  DrawHexOverlays();
  DrawMapObjects(1, 1);
  RequestRedraw(0);
}

// ---- dialog 127 ----

constexpr DialogControlDef PlayerLine(int i)
{
  // Line i and its "Computer Controlled" box share the 24 pixel row step and are shown or hidden
  // together.
  return {.kind = DLG_STATIC, .id = s16(CHOOSEDLG_PLAYER_FIRST + i), .x = 10, .y = s16(176 + 24 * i), .w = 250,
          .h = 16, .text = kPlayerTitles[i]};
}
constexpr DialogControlDef ComputerCheck(int i)
{
  return {.kind = DLG_CHECK, .id = s16(CHOOSEDLG_COMPUTER_FIRST + i), .x = 264, .y = s16(175 + 24 * i), .w = 150,
          .h = 18, .text = "Computer Controlled"};
}
constexpr DialogControlDef kChooseControls[] = {
    {.kind = DLG_LIST, .id = CHOOSEDLG_LIST, .x = 10, .y = 8, .w = 400, .h = 130},
    {.kind = DLG_STATIC, .id = CHOOSEDLG_PLAYERS_LABEL, .x = 10, .y = 150, .w = 300, .h = 16,
     .text = "Number of Players :"},
    PlayerLine(0), PlayerLine(1), PlayerLine(2), PlayerLine(3),
    ComputerCheck(0), ComputerCheck(1), ComputerCheck(2), ComputerCheck(3),
    {.kind = DLG_BUTTON, .id = CHOOSEDLG_OK, .x = 230, .y = 276, .w = 80, .h = 24, .text = "OK"},
    {.kind = DLG_BUTTON, .id = CHOOSEDLG_CANCEL, .x = 320, .y = 276, .w = 80, .h = 24, .text = "Cancel"},
};
const DialogTemplate kChooseTemplate = {"Choose Scenario Screen", 420, 308, kChooseControls, int(std::size(kChooseControls))};

void ShowChosenScenarioPlayers(Dialog* d, int entry)
{
  // Covers both an empty list and no selection (-1): the lines and the count then stay as they
  // were.
  if (entry < 0 || entry >= gScenarioCount)
    return;
  const ScenarioPlayer* players = gScenarioList[entry].players;
  int count = 0;
  for (int i = 0; i < MAX_PLAYERS; ++i) {
    const int nation = players[i].nations[0];
    // A player takes part when its first nation slot is filled; the slots after it are not looked
    // at.
    const bool used = nation != 0;
    count += used ? 1 : 0;
    // An unused player's line keeps its former text, which does no harm as the line is hidden
    // below.
    if (used) {
      char line[80];
      std::snprintf(line, sizeof line, "%s(%s)", NationName(nation),
                    TextOf(TEXT_GUI, TEXT_SIDE_FIRST + (players[i].western ? 1 : 0)));
      SetDialogItemText(d, CHOOSEDLG_PLAYER_FIRST + i, line);
    }
    ShowDialogItem(d, CHOOSEDLG_PLAYER_FIRST + i, used);
    ShowDialogItem(d, CHOOSEDLG_COMPUTER_FIRST + i, used);
  }
  char label[40];
  // The count is that of used players, wherever they stand: first nations in entries 0 and 2 give
  // 2.
  std::snprintf(label, sizeof label, "Number of Players : %d", count);
  SetDialogItemText(d, CHOOSEDLG_PLAYERS_LABEL, label);
}

// The editor's test play: the chosen scenario loaded whole and started, each player human or
// computer as its box says (always human in a network game).
bool LoadChosenScenario(Dialog* d)
{
  // The row number is used directly as an index into gScenarioList, which works because the rows
  // were added in list order.
  const int entry = GetListSelection(d, CHOOSEDLG_LIST);
  if (entry < 0 || entry >= gScenarioCount)
    return false;
  const ScenarioListEntry& chosen = gScenarioList[entry];
  // The list does not keep the folder: the file is the scenario folder's, else the user's.
  char listed[GAME_PATH_SIZE], path[GAME_PATH_SIZE];
  std::snprintf(listed, sizeof listed, "%s%s", gScenDir, chosen.fileName != nullptr ? chosen.fileName : "");
  if (!ResolveGamePath(listed, path, sizeof path))
    std::snprintf(path, sizeof path, "%s%s", gUserDir, chosen.fileName != nullptr ? chosen.fileName : "");
  // The boxes are read into an array before the load and applied after it. In a network game each
  // entry is false, whatever the boxes say.
  bool computer[MAX_PLAYERS];
  for (int i = 0; i < MAX_PLAYERS; ++i)
    computer[i] = !gNetworkGame && IsDialogButtonChecked(d, CHOOSEDLG_COMPUTER_FIRST + i);
  // Returning false keeps the dialog open, since the dialog routine ends it only on success, so
  // another scenario can be chosen.
  if (!LoadScenario(path, false, true)) {
    DebugPrint("ERROR : LoadScenario failed %s \n", path);
    ShowDialogMessage("Choose Scenario Screen", "The scenario could not be loaded.");
    return false;
  }
  // Editor mode is left only after the load has succeeded; a failed one returns with gInEditor as
  // it was.
  gInEditor = 0;
  gHexBrush.nameId = 0;
  for (int i = 0; i < MAX_PLAYERS; ++i) {
    const ScenarioPlayer& player = gScenario.players[i];
    // Players without a first nation take no part, so their table entries are not set here.
    if (player.nations[0] == 0)
      continue;
    // The entry is set up first and the computer choice written after it, so the dialog's box has
    // the last word.
    SetPlayerEntry(i, player.western, player.stance);
    gPlayerTable[i].computer = computer[i] ? 1 : 0;
  }
  // Runs last, when the scenario is loaded and the entries of its players are complete.
  StartFirstTurn(true, 0);
  return true;
}

void ChooseScenarioDialogProc(Dialog* d, int message, int control, int)
{
  if (message == DLG_INIT) {
    BuildScenarioList(2);
    for (int e = 0; e < gScenarioCount; ++e)
      AddDialogRow(d, CHOOSEDLG_LIST, gScenarioList[e].title);
    // The first scenario is preselected; -1 stands for no selection when the list is empty.
    SetDialogSelection(d, CHOOSEDLG_LIST, gScenarioCount > 0 ? 0 : -1);
    ShowChosenScenarioPlayers(d, 0);
    // With an empty list ShowChosenScenarioPlayers returned without hiding anything, so the
    // computer boxes are hidden here.
    if (gScenarioCount == 0)
      for (int i = 0; i < MAX_PLAYERS; ++i)
        ShowDialogItem(d, CHOOSEDLG_COMPUTER_FIRST + i, false);
    return;
  }
  // OK closes the dialog only if the scenario was loaded and started. The result is 1 for a
  // started game and 0 for Cancel.
  if (control == CHOOSEDLG_LIST)
    ShowChosenScenarioPlayers(d, GetListSelection(d, CHOOSEDLG_LIST));
  else if (control == CHOOSEDLG_OK && LoadChosenScenario(d))
    EndDialog(d, 1);
  else if (control == CHOOSEDLG_CANCEL)
    EndDialog(d, 0);
}

}  // namespace

void OpenScenarioSettingsDialog()
{
  FlipToGDI();
  RunDialog(&kScenarioTemplate, ScenarioDialogProc, nullptr);
  // A loaded scenario comes first and also clears the map flag: its load uses the current mapName,
  // so a map chosen in the same visit needs no second one. Clearing the flags keeps the next visit
  // from loading again.
  if (gScenarioJustLoaded) {
    gScenarioJustLoaded = 0;
    gMapLoadedInDialog = 0;
    LoadScenarioMap(true);
  } else if (gMapLoadedInDialog) {
    gMapLoadedInDialog = 0;
    LoadScenarioMap(false);
  }
  RedrawAfterDialog();
}

bool OpenChooseScenarioDialog()
{
  // The list is freed only after RunDialog returns, because the dialog reads its entries until it
  // closes, including the file name of the chosen one.
  const int result = RunDialog(&kChooseTemplate, ChooseScenarioDialogProc, nullptr);
  FreeScenarioList();
  RedrawAfterDialog();
  return result == 1;
}

// Gives -1 for a player outside the table, as the ids cannot be computed from a first one.
int ScenarioDialogAirPointsId(int player) { return (player >= 0 && player < MAX_PLAYERS) ? kAirPointsIds[player] : -1; }

const DialogTemplate* GetScenarioDialogTemplate() { return &kScenarioTemplate; }
const DialogTemplate* GetChooseScenarioDialogTemplate() { return &kChooseTemplate; }
