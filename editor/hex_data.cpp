// hex_data.cpp -- GM_EDIT_HEX_DATA: dialog 120, the hex brush, hex names and hex labels.
//
// Owns gHexBrush, gHexBrushSet and gDialogHexX/Y. The whole map is tinted in this mode; a
// hex whose label is drawn is lit. Everything dialog 120 sets goes both into its hex and
// into the brush, so the next click pastes it.
#include "editor/hex_data.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "editor/create_army.h"
#include "editor/editor_scenario.h"
#include "editor/main_edit.h"
#include "editor/map_editor.h"
#include "editor/map_page.h"
#include "editor/scenario_dialogs.h"
#include "game/game_files.h"
#include "game/hex.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/victory.h"
#include "platform/debug_log.h"
#include "platform/text.h"
#include "screens/main_map.h"
#include "shell/app_state.h"
#include "shell/dialog.h"
#include "shell/draw_context.h"
#include "shell/file_dialog.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "shell/modal_loop.h"
#include "shell/screen.h"
#include "shell/text_draw.h"

// A whole cell, bits and name number together, pasted in one copy by HexDataClickAt. The name
// number points into the TEXT_SCENARIO texts, so code that frees or renumbers those has to correct
// it here too.
ScenarioHex gHexBrush = {};
// 0 until the dialog has been confirmed once: up to then a left click opens the dialog, afterwards
// it pastes.
u8 gHexBrushSet = 0;
// The dialog finds its hex only through these two, so they must be set before OpenHexDataDialog
// runs.
s16 gDialogHexX = 0, gDialogHexY = 0;

namespace {

constexpr int AREA_HEX = 2;
constexpr int LABEL_LIFT = 3;
constexpr int HEX_NAME_CHARS = 30;   // a name in the status line, one text of the _m file
// A hex stores nations as 1 to 20 with 0 for none, so radio k stands for nation k + 1.
constexpr int NATION_RADIOS = 20;

void OnSettingsButton();
void SaveScenarioFromDialog();
void HexLabelsButton();
void OnArmyButton();
void OnDeployButton();
void ClearVictoryHexes();
void ClearAllHexes();
void HexDataBack();
void WriteReportButton() {}   // lies under the back button: never reached from this list
void HexDataMapClick();
void HexDataMapRightClick();
void HexDataHover();

constexpr u16 BUTTON = HS_ACTIVE | HS_SHOWN;
constexpr u16 INACTIVE = HS_SHOWN | HS_DISABLED;

// Places are 30 pixels apart: k = 2 gives 91 to 113. k must also be the entry's index in the list,
// since HEXDATA_LABELS serves both to place its button and to reach its flags.
constexpr Hotspot Button(int k, s16 shape, s16 hint, HotspotProc click, u16 flags = BUTTON)
{
  return {.flags = flags, .left = 762, .top = s16(31 + 30 * k), .right = 787, .bottom = s16(53 + 30 * k),
          .shapeId = shape, .textId = hint, .click = click, .hover = HexDataHover};
}

// The map's rectangle spans the full width and so lies under the buttons as well. It has to come
// after them, because the first match takes the click.
Hotspot gHexDataHotspots[] = {
    Button(HEXDATA_SETTINGS, 69, 120, OnSettingsButton),
    Button(HEXDATA_SAVE, 71, 121, SaveScenarioFromDialog),
    Button(HEXDATA_LABELS, 73, 167, HexLabelsButton),
    Button(HEXDATA_ARMY, 74, 123, OnArmyButton),
    Button(HEXDATA_DEPLOY, 78, 124, OnDeployButton),
    Button(HEXDATA_CLEAR_VICTORY, 81, 125, ClearVictoryHexes),
    Button(HEXDATA_CLEAR_ALL, 89, 126, ClearAllHexes),
    // The main map's own buttons, shown but not working here.
    Button(7, 75, -1, nullptr, INACTIVE),
    Button(8, 87, -1, nullptr, INACTIVE),
    Button(9, 90, -1, nullptr, INACTIVE),
    Button(10, 91, -1, nullptr, INACTIVE),
    Button(11, 77, -1, nullptr, INACTIVE),
    Button(12, 83, -1, nullptr, INACTIVE),
    Button(HEXDATA_BACK, 88, 135, HexDataBack),
    // Deliberate: the same rectangle as the back button, which the dispatcher finds first.
    {.flags = HS_ACTIVE, .left = 762, .top = 31 + 30 * HEXDATA_BACK, .right = 787, .bottom = 53 + 30 * HEXDATA_BACK,
     .click = WriteReportButton},
    {.flags = HS_ACTIVE, .left = 0, .top = 22, .right = 799, .bottom = 571, .click = HexDataMapClick,
     .rightClick = HexDataMapRightClick, .hover = HexDataHover},
    {.flags = HS_END},
};
static_assert(std::size(gHexDataHotspots) == HEXDATA_BUTTON_COUNT + 1);

// ---- dialog 120 ----

constexpr int GROUP_NATION = 1, GROUP_OWNER = 2, GROUP_DEPLOY = 3;
constexpr int NATION_LABEL_ID = 7000;   // the statics of the frames

// Nation radios take their labels from the nation names when the dialog opens.
char gNationLabels[NATION_RADIOS][32];

// Four radios to a row: k = 6 is column 2 of row 1, at x 282 and y 39. Twenty fill rows 0 to 4,
// which leaves y 115 for NO COUNTRY. The text is only a pointer to the buffer, so this constant
// table shows whatever OpenHexDataDialog wrote there.
constexpr DialogControlDef NationRadio(int k)
{
  return {.kind = DLG_RADIO, .id = s16(HEXDLG_NATION_FIRST + k), .x = s16(14 + 134 * (k % 4)),
          .y = s16(20 + 19 * (k / 4)), .w = 130, .h = 18, .text = gNationLabels[k], .group = GROUP_NATION};
}
constexpr DialogControlDef PlayerRadio(int id, int x, int y, const char* text, int group)
{
  return {.kind = DLG_RADIO, .id = s16(id), .x = s16(x), .y = s16(y), .w = 64, .h = 18, .text = text,
          .group = u8(group)};
}

// Each radio group has a button for none besides its numbered ones. CheckedOf does not look at it,
// so choosing it reads back as -1.
constexpr DialogControlDef kHexDataControls[] = {
    {.kind = DLG_GROUP, .id = NATION_LABEL_ID, .x = 6, .y = 2, .w = 548, .h = 140, .text = "Country"},
    NationRadio(0), NationRadio(1), NationRadio(2), NationRadio(3), NationRadio(4), NationRadio(5),
    NationRadio(6), NationRadio(7), NationRadio(8), NationRadio(9), NationRadio(10), NationRadio(11),
    NationRadio(12), NationRadio(13), NationRadio(14), NationRadio(15), NationRadio(16), NationRadio(17),
    NationRadio(18), NationRadio(19),
    {.kind = DLG_RADIO, .id = HEXDLG_NO_NATION, .x = 14, .y = 115, .w = 130, .h = 18, .text = "NO COUNTRY",
     .group = GROUP_NATION},
    {.kind = DLG_STATIC, .id = NATION_LABEL_ID + 1, .x = 10, .y = 153, .w = 44, .h = 16, .text = "Name:"},
    {.kind = DLG_EDIT, .id = HEXDLG_NAME, .x = 56, .y = 150, .w = 210, .h = 20, .maxChars = HEX_NAME_CHARS},
    {.kind = DLG_CHECK, .id = HEXDLG_VICTORY, .x = 290, .y = 152, .w = 100, .h = 18, .text = "Victory"},
    {.kind = DLG_CHECK, .id = HEXDLG_SUPPLY, .x = 400, .y = 152, .w = 100, .h = 18, .text = "Supply"},
    {.kind = DLG_GROUP, .id = NATION_LABEL_ID + 2, .x = 6, .y = 176, .w = 270, .h = 68, .text = "Owner"},
    PlayerRadio(HEXDLG_OWNER_FIRST, 14, 194, "Player 1", GROUP_OWNER),
    PlayerRadio(HEXDLG_OWNER_FIRST + 1, 80, 194, "Player 2", GROUP_OWNER),
    PlayerRadio(HEXDLG_OWNER_FIRST + 2, 146, 194, "Player 3", GROUP_OWNER),
    PlayerRadio(HEXDLG_OWNER_FIRST + 3, 212, 194, "Player 4", GROUP_OWNER),
    PlayerRadio(HEXDLG_OWNER_NONE, 14, 218, "No One", GROUP_OWNER),
    {.kind = DLG_GROUP, .id = NATION_LABEL_ID + 3, .x = 284, .y = 176, .w = 270, .h = 68, .text = "Deployment hex"},
    PlayerRadio(HEXDLG_DEPLOY_FIRST, 292, 194, "Player 1", GROUP_DEPLOY),
    PlayerRadio(HEXDLG_DEPLOY_FIRST + 1, 358, 194, "Player 2", GROUP_DEPLOY),
    PlayerRadio(HEXDLG_DEPLOY_FIRST + 2, 424, 194, "Player 3", GROUP_DEPLOY),
    PlayerRadio(HEXDLG_DEPLOY_FIRST + 3, 490, 194, "Player 4", GROUP_DEPLOY),
    PlayerRadio(HEXDLG_DEPLOY_NONE, 292, 218, "No One", GROUP_DEPLOY),
    {.kind = DLG_GROUP, .id = NATION_LABEL_ID + 4, .x = 6, .y = 250, .w = 270, .h = 46, .text = "Eastern"},
    {.kind = DLG_CHECK, .id = HEXDLG_EAST_REACTION, .x = 14, .y = 268, .w = 110, .h = 18, .text = "Reaction"},
    {.kind = DLG_CHECK, .id = HEXDLG_EAST_TRIGGER, .x = 140, .y = 268, .w = 110, .h = 18, .text = "Trigger"},
    {.kind = DLG_GROUP, .id = NATION_LABEL_ID + 5, .x = 284, .y = 250, .w = 270, .h = 46, .text = "Western"},
    {.kind = DLG_CHECK, .id = HEXDLG_WEST_REACTION, .x = 292, .y = 268, .w = 110, .h = 18, .text = "Reaction"},
    {.kind = DLG_CHECK, .id = HEXDLG_WEST_TRIGGER, .x = 418, .y = 268, .w = 110, .h = 18, .text = "Trigger"},
    {.kind = DLG_BUTTON, .id = HEXDLG_OK, .x = 240, .y = 306, .w = 80, .h = 24, .text = "OK", .flags = DLG_DEFAULT},
};
const DialogTemplate kHexDataTemplate = {"Set Hex Data", 560, 338, kHexDataControls, int(std::size(kHexDataControls))};

void SetCellBit(u32 bit, bool on)
{
  // The hex and the brush get the same bit and keep their other bits, which lets ReadHexDataDialog
  // go through the boxes one by one.
  ScenarioHex* cell = ScenarioCellPtr(gDialogHexX, gDialogHexY);
  cell->bits = on ? (cell->bits | bit) : (cell->bits & ~bit);
  gHexBrush.bits = on ? (gHexBrush.bits | bit) : (gHexBrush.bits & ~bit);
}

void FillHexDataDialog(Dialog* d)
{
  const ScenarioHex* cell = ScenarioCellPtr(gDialogHexX, gDialogHexY);
  const char* name = HexNameText(gDialogHexX, gDialogHexY);
  SetDialogItemText(d, HEXDLG_NAME, name != nullptr ? name : "");
  const int nation = int(cell->bits & HEX_NATION_MASK);
  // Radios count from 0 and nations from 1, so nation 1 checks the first radio. A number above 20
  // has no radio and shows as NO COUNTRY.
  CheckDialogButton(d, nation >= 1 && nation <= NATION_RADIOS ? HEXDLG_NATION_FIRST + nation - 1 : HEXDLG_NO_NATION,
                    true);
  const int owner = GetHexOwner(cell);
  CheckDialogButton(d, owner >= 0 ? HEXDLG_OWNER_FIRST + owner : HEXDLG_OWNER_NONE, true);
  CheckDialogButton(d, HEXDLG_SUPPLY, (cell->bits & HEX_SUPPLY) != 0);
  CheckDialogButton(d, HEXDLG_VICTORY, (cell->bits & HEX_VICTORY) != 0);
  CheckDialogButton(d, HEXDLG_EAST_REACTION, (cell->bits & HEX_REACTION_SIDE0) != 0);
  // The bit of side 1 lies directly above that of side 0, so one shift leads from the eastern flag
  // to the western one.
  CheckDialogButton(d, HEXDLG_WEST_REACTION, (cell->bits & (HEX_REACTION_SIDE0 << 1)) != 0);
  CheckDialogButton(d, HEXDLG_EAST_TRIGGER, (cell->bits & HEX_TRIGGER_SIDE0) != 0);
  CheckDialogButton(d, HEXDLG_WEST_TRIGGER, (cell->bits & (HEX_TRIGGER_SIDE0 << 1)) != 0);
  const int deploy = GetHexDeployPlayer(cell);
  CheckDialogButton(d, deploy >= 0 ? HEXDLG_DEPLOY_FIRST + deploy : HEXDLG_DEPLOY_NONE, true);
}

// The brush's nation is always the dialog's; the hex's changes (and the map with it) only
// when it differs.
void SetHexNation(int x, int y, int nation)
{
  // Comes before the comparison with the hex, or an unchanged nation would leave an older one in
  // the brush.
  gHexBrush.bits = (gHexBrush.bits & ~u32(HEX_NATION_MASK)) | u32(nation);
  ScenarioHex* cell = ScenarioCellPtr(x, y);
  if (int(cell->bits & HEX_NATION_MASK) == nation)
    return;
  cell->bits = (cell->bits & ~u32(HEX_NATION_MASK)) | u32(nation);
  // A nation that was removed needs the clean picture back, since its mark is already painted on
  // the map. A new or different one is simply drawn.
  RefreshHexMap(nation == 0);
}

// Owner o (player + 1, 0 nobody); an owner's side goes into both side bits of the hex and
// the brush.
void SetDialogHexOwner(int x, int y, int owner)
{
  ScenarioHex* cell = ScenarioCellPtr(x, y);
  SetHexOwner(cell, owner - 1);
  SetHexOwner(&gHexBrush, owner - 1);
  // Nobody has no side, so both side bits stay as they were in the hex and in the brush.
  if (owner <= 0)
    return;
  const u32 sides = GetPlayerSide(owner - 1) == 1 ? (HEX_SIDE | HEX_START_SIDE) : 0;
  const u32 mask = HEX_SIDE | HEX_START_SIDE;
  // Both bits are cleared before they are set, so a hex passing from a player of side 1 to one of
  // side 0 loses them.
  cell->bits = (cell->bits & ~mask) | sides;
  gHexBrush.bits = (gHexBrush.bits & ~mask) | sides;
}

int CheckedOf(Dialog* d, int first, int count)
{
  // Gives the offset of the checked radio, not its id: with the third owner checked the result is
  // 2, and SetDialogHexOwner is then called with 3.
  for (int k = 0; k < count; ++k)
    if (IsDialogButtonChecked(d, first + k))
      return k;
  return -1;
}

void ReadHexDataDialog(Dialog* d)
{
  const int x = gDialogHexX, y = gDialogHexY;
  gHexBrushSet = 1;
  // 1. The name.
  char name[HEX_NAME_CHARS + 1];
  // SetHexName and ClearHexName also set the brush's name number, so this routine need not.
  GetDialogItemText(d, HEXDLG_NAME, name, sizeof name);
  if (name[0] != 0)
    SetHexName(x, y, name);
  else
    ClearHexName(x, y);
  // 2. Reaction and trigger bits of both sides.
  SetCellBit(HEX_REACTION_SIDE0, IsDialogButtonChecked(d, HEXDLG_EAST_REACTION));
  SetCellBit(HEX_REACTION_SIDE0 << 1, IsDialogButtonChecked(d, HEXDLG_WEST_REACTION));
  SetCellBit(HEX_TRIGGER_SIDE0, IsDialogButtonChecked(d, HEXDLG_EAST_TRIGGER));
  SetCellBit(HEX_TRIGGER_SIDE0 << 1, IsDialogButtonChecked(d, HEXDLG_WEST_TRIGGER));
  // 3. The nation; none takes the hex's flag off the map.
  const int nation = CheckedOf(d, HEXDLG_NATION_FIRST, NATION_RADIOS);
  if (nation >= 0) {
    SetHexNation(x, y, nation + 1);
  } else {
    EraseHexMarker(x, y);
    SetHexNation(x, y, 0);
  }
  // 4. Victory and supply.
  SetCellBit(HEX_VICTORY, IsDialogButtonChecked(d, HEXDLG_VICTORY));
  SetCellBit(HEX_SUPPLY, IsDialogButtonChecked(d, HEXDLG_SUPPLY));
  // 5. The deployment player.
  const int deploy = CheckedOf(d, HEXDLG_DEPLOY_FIRST, MAX_PLAYERS);
  // The field holds the player plus 1, so that 0 can mean no one: player index 2 is stored as 3.
  const u32 field = deploy >= 0 ? u32(deploy + 1) << HEX_DEPLOY_SHIFT : 0;
  ScenarioHex* cell = ScenarioCellPtr(x, y);
  // The old number is masked out first, or its bits would mix with the new ones: 1 left under a 2
  // would read as 3.
  cell->bits = (cell->bits & ~u32(HEX_DEPLOY_MASK)) | field;
  gHexBrush.bits = (gHexBrush.bits & ~u32(HEX_DEPLOY_MASK)) | field;
  // 6. The owner.
  SetDialogHexOwner(x, y, CheckedOf(d, HEXDLG_OWNER_FIRST, MAX_PLAYERS) + 1);
}

void HexDataDialogProc(Dialog* d, int message, int control, int)
{
  if (message == DLG_INIT) {
    FillHexDataDialog(d);
    return;
  }
  if (control == HEXDLG_OK) {   // the only way out: Esc does nothing here
    // The controls are read while the dialog is still open, so EndDialog has to come second.
    ReadHexDataDialog(d);
    EndDialog(d, 1);
  }
}

// ---- labels ----

// Where a label's text goes: centred on the hex centre, a little up.
void LabelRect(int x, int y, int width, int* left, int* top)
{
  // With a hex centre at x 200 and a text 50 wide, the label starts at 175.
  int cx = 0, cy = 0;
  HexToPixel(x, y, &cx, &cy);
  *left = cx - width / 2;
  *top = cy - LABEL_LIFT - plat::TEXT_LINE_HEIGHT / 2;
}

void PrintHexLabel(int x, int y, const char* text)
{
  const int width = MeasureTextWidth(text);
  int left = 0, top = 0;
  LabelRect(x, y, width, &left, &top);
  // The strip is cleaned at the width of the new text before printing, or an earlier label would
  // show through.
  CleanObjectOnMap(left, top, width, plat::TEXT_LINE_HEIGHT);
  SetTextColorIndex(0);
  PrintXY(left, top, &gMapContext, "%s", text);
}

void DrawHexLabel(int x, int y)
{
  if (!gShowTerrainNames)
    return;
  const u32 bits = ScenarioCellPtr(x, y)->bits;
  char label[48] = "";
  // This is the raw number of the field, not the player index GetHexOwner gives, because 0 stands
  // for nobody here.
  const int owner = int((bits & HEX_OWNER_MASK) >> HEX_OWNER_SHIFT);
  if (owner != 0)
    std::snprintf(label, sizeof label, "p%dside%d ", owner, (bits & HEX_SIDE) ? 1 : 0);
  // The limit of strncat counts only the characters to add, so the length in use and one place for
  // the closing zero are taken off the 48.
  if (bits & HEX_SUPPLY)
    std::strncat(label, "s ", sizeof label - std::strlen(label) - 1);
  // A hex with owner number 2 on side 1, supply and victory ends up as "p2side1 s  vic".
  if (bits & HEX_VICTORY)
    std::strncat(label, " vic", sizeof label - std::strlen(label) - 1);
  // The lit shading goes down before the text, which it would otherwise cover.
  ShadeHex(x, y, 1);
  if (label[0] != 0) {
    PrintHexLabel(x, y, label);
  } else {
    // With nothing to print, a strip 50 wide and 8 high is still cleaned, so a label from before
    // the change does not stay.
    int left = 0, top = 0;
    LabelRect(x, y, 50, &left, &top);
    CleanObjectOnMap(left, top + 3, 50, 8);
  }
  RequestRedraw(0);
}

void TintAllHexes()
{
  gRedrawAll = 1;
  // Stops at the smaller of the map's size and the MAP_MAX limits, the same bounds that
  // ToggleHexLabels and MouseHex keep.
  for (int y = 0; y < gMapHeight && y < MAP_MAX_HEIGHT; ++y)
    for (int x = 0; x < gMapWidth && x < MAP_MAX_WIDTH; ++x)
      ShadeHex(x, y, 0);
}

void ToggleHexLabels()
{
  // Flipped first, so the code below deals with the state being entered.
  gShowTerrainNames = gShowTerrainNames ? 0 : 1;
  if (!gShowTerrainNames) {
    // The labels are painted into the map picture, so they go away only by putting the clean one
    // back. That takes the tint along, hence the new tinting after it.
    RestoreCleanEditorMap(true);   // the picture put back clean holds no units either
    TintAllHexes();   // this mode's own shading
    return;
  }
  for (int y = 0; y < gMapHeight && y < MAP_MAX_HEIGHT; ++y)
    for (int x = 0; x < gMapWidth && x < MAP_MAX_WIDTH; ++x) {
      // Switching on writes only deployment players, counted from 0, so the first player's hexes
      // show 0. The label with owner, supply and victory is drawn by DrawHexLabel when the dialog
      // closes on a hex.
      const int deploy = GetHexDeployPlayer(ScenarioCellPtr(x, y));
      if (deploy < 0)
        continue;
      char label[16];
      std::snprintf(label, sizeof label, " %d", deploy);
      PrintHexLabel(x, y, label);
    }
  RequestRedraw(0);
}

// ---- the dialog from the map ----

bool MouseHex(int* x, int* y)
{
  // ScreenToHex is tested first, so the coordinates are compared only when it found a hex.
  return ScreenToHex(gMouseX, gMouseY, x, y) && *x < gMapWidth && *y < gMapHeight && *x < MAP_MAX_WIDTH
         && *y < MAP_MAX_HEIGHT;
}

void OpenHexDataDialog()
{
  FlipToGDI();
  // The nation names of this language label the radios.
  for (int k = 0; k < NATION_RADIOS; ++k)
    std::snprintf(gNationLabels[k], sizeof gNationLabels[k], "%s", TextOf(TEXT_GUI, k));
  RunDialog(&kHexDataTemplate, HexDataDialogProc, nullptr);
  // Drawn after the dialog has ended, when the hex holds its new bits. With the labels off nothing
  // appears.
  DrawHexLabel(gDialogHexX, gDialogHexY);
  RedrawAfterDialog();
}

void HexDataMapClick()
{
  int x = 0, y = 0;
  if (MouseHex(&x, &y))
    HexDataClickAt(x, y);
}

void HexDataMapRightClick()
{
  int x = 0, y = 0;
  if (MouseHex(&x, &y))
    HexDataRightClickAt(x, y);
}

void HexDataHover()
{
  RunMapToolbarHover(HEXDATA_REPORT);
  int x = 0, y = 0;
  // The hex line is written only while the pointer is on the map's own rectangle and over a hex
  // within the map.
  if (gActiveButton != HEXDATA_MAP || !MouseHex(&x, &y))
    return;
  char line[160];
  PrintInArea(AREA_HEX, "%s", FormatHexStatus(line, sizeof line, x, y));
}

// ---- the toolbar ----

void OnSettingsButton() { OpenScenarioSettingsDialog(); }
void OnArmyButton() { OpenCreateArmyDialog(); }

// Saving renumbers the hex names: the brush follows the hex whose name it holds.
void SaveScenarioFromDialog()
{
  FlipToGDI();
  char path[GAME_PATH_SIZE];
  if (ChooseSaveFile(path, sizeof path, FILE_KIND_SCENARIO)) {
    int holderX = -1, holderY = -1;
    // The hex is looked up before saving, while the brush's number still matches. The first one
    // found will do, since hexes with the same number share one text. Without a name the search is
    // skipped.
    for (int y = 0; y < SCEN_MAX_HEIGHT && holderX < 0 && gHexBrush.nameId != 0; ++y)
      for (int x = 0; x < SCEN_MAX_WIDTH; ++x)
        if (gScenario.hexes[y][x].nameId == gHexBrush.nameId) {
          holderX = x;
          holderY = y;
          break;
        }
    SaveScenario(path, false);
    // If the brush held 12 and its hex holds 9 after saving, the brush becomes 9. With no such hex
    // it loses its name and does not point to some other text.
    gHexBrush.nameId = holderX >= 0 ? gScenario.hexes[holderY][holderX].nameId : u16(0);
  }
  // Runs after a cancelled choice too, because FlipToGDI has been called by then.
  RedrawAfterDialog();
}

void HexLabelsButton()
{
  // The check mark and gShowTerrainNames are two separate states, so they must flip together.
  ToggleButtonChecked(HEXDATA_LABELS);
  ToggleHexLabels();
}

void OnDeployButton()
{
  // The panel places the current player's units: one of the game's, when none is current.
  if (gCurrentPlayer < 0 || gCurrentPlayer >= MAX_PLAYERS || !gPlayerTable[gCurrentPlayer].inGame)
    for (int p = 0; p < MAX_PLAYERS; ++p)
      if (gPlayerTable[p].inGame) {
        // The first player in the game is taken. With none in the game, gCurrentPlayer keeps its
        // value.
        gCurrentPlayer = s16(p);
        break;
      }
  SetGameMode(GM_EDIT_HEX_DEPLOY, 1);
}

void ClearVictoryHexes()
{
  // Goes through the whole array, so cells outside the current map lose the bit as well.
  for (auto& row : gScenario.hexes)
    for (ScenarioHex& cell : row)
      cell.bits &= ~u32(HEX_VICTORY);
  // Victory marks may already be painted on the map, so the clean picture is put back before the
  // overlays are drawn.
  RefreshHexMap(true);
}

void ClearAllHexes()
{
  ClearScenarioHexes();
  gHexBrush.nameId = 0;   // the names are gone with the cells
  RefreshHexMap(true);
}

void HexDataBack()
{
  // 1. The players as the scenario sets them.
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    // A first nation of 0 means the scenario sets no nation for this player, and its entry is left
    // alone.
    const ScenarioPlayer& player = gScenario.players[p];
    if (player.nations[0] != 0)
      SetPlayerEntry(p, player.western, player.stance);
  }
  // 2. No labels left on the map (the button is shown up again too).
  if (gShowTerrainNames) {
    // The labels are known to be on here, so the toggle can only switch them off.
    ToggleHexLabels();
    gHexDataHotspots[HEXDATA_LABELS].flags &= u16(~HS_CHECKED);
  }
  // Switching the labels off leaves a map without units, so overlays and objects are drawn again
  // before the next page shows it.
  DrawHexOverlays();
  DrawMapObjects(0, 1);
  RequestRedraw(0);
  // 3. Back.
  SetGameMode(GM_EDIT_MAIN, 1);
}

}  // namespace

void EnterEditHexData()
{
  // 1. The whole map tinted whenever the units are drawn; the toolbar current.
  SetShadeRefreshCallback(TintAllHexes);
  // Set before the early return, so this page's buttons work again after a modal mode as well.
  // Such a return keeps the labels and the map as they were.
  SetHotspotList(gHexDataHotspots);
  if (IsModalGameMode(gLastGameMode))
    return;
  // 2. The grid on, 3. everything tinted.
  if (gStrategicMap)
    ToggleStrategicMap();
  // ToggleHexGrid only flips the state, so it is called just when the grid is off. The strategic
  // map above is treated the same way.
  if (!gShowHexGrid)
    ToggleHexGrid();
  // The flag is the map editor's too: the labels start off, as its names do.
  gShowTerrainNames = 0;
  // Reset together with the flag, or the button would look pressed while the labels are off.
  gHexDataHotspots[HEXDATA_LABELS].flags &= u16(~HS_CHECKED);
  TintAllHexes();
  RequestRedraw(0);
}

void DrawEditHexData()
{
  DrawEditorMapView();
  // A full redraw paints the panel and is then marked done; on other passes only the buttons are
  // drawn over the map view.
  if (gRedrawScreen) {
    DrawMainPanel();
    gRedrawScreen = 0;
  } else {
    DrawAllHotspots();
  }
  if (!DrawActiveObjects())
    DebugPrint("ERROR : DrawEditHexData : failed to draw active object \n");
}

void HexDataClickAt(int x, int y)
{
  gDialogHexX = s16(x);
  gDialogHexY = s16(y);
  // No brush yet: the first click opens the dialog, and confirming it fills the brush for the
  // clicks that follow.
  if (!gHexBrushSet) {
    OpenHexDataDialog();
  } else {
    ScenarioHex* cell = ScenarioCellPtr(x, y);
    // Asked before the paste, which overwrites the old nation.
    const bool hadNation = (cell->bits & HEX_NATION_MASK) != 0;
    // A brush without a name would wipe out the hex's name number and leave its text with no
    // owner, so the name is given up properly first.
    if (gHexBrush.nameId == 0 && cell->nameId != 0)
      ClearHexName(x, y);
    *cell = gHexBrush;   // the name value too: the two hexes share one text
    // The clean picture is needed only where a nation disappeared: pasting no nation over one
    // restores it, pasting one nation over another does not.
    RefreshHexMap(hadNation && (gHexBrush.bits & HEX_NATION_MASK) == 0);
  }
  RequestRedraw(0);
}

void HexDataRightClickAt(int x, int y)
{
  gDialogHexX = s16(x);
  gDialogHexY = s16(y);
  // Opens the dialog whether or not a brush is set, so this is the way to change the brush once
  // left clicks paste.
  OpenHexDataDialog();
  RefreshHexMap(true);
}

void SetHexName(int x, int y, const char* text)
{
  if (text == nullptr || text[0] == 0)
    return;
  ScenarioHex* cell = ScenarioCellPtr(x, y);
  const u16 stored = cell->nameId;
  // Taken off the hex before HexNameShared runs, which would otherwise find this very hex and call
  // each name shared.
  cell->nameId = 0;
  const int size = int(std::strlen(text)) + 1;
  int index = -1;
  // A name used by several hexes must not be rewritten in place, or all of them would change.
  // Stored numbers are the text index plus 1, hence stored - 1.
  if (stored != 0 && stored <= TEXTS_PER_SLOT && !HexNameShared(stored))
    index = AllocTextAt(TEXT_SCENARIO, stored - 1, size);   // its own name: written anew in place
  else
    index = AllocText(TEXT_SCENARIO, size);                 // none yet, or another hex's too
  // When no entry could be had, the hex stays without a name and the brush gets 0 as well.
  if (index >= 0) {
    std::memcpy(gTextTable[TEXT_SCENARIO][index], text, size_t(size));
    // Text index 4 is stored as 5, because 0 means no name.
    cell->nameId = u16(index + 1);
  }
  gHexBrush.nameId = cell->nameId;
}

void ClearHexName(int x, int y)
{
  ScenarioHex* cell = ScenarioCellPtr(x, y);
  const u16 stored = cell->nameId;
  if (stored != 0) {
    // Cleared before the check, so that only other hexes count. With two hexes on number 5,
    // clearing the first keeps the text and clearing the second frees entry 4.
    cell->nameId = 0;
    if (!HexNameShared(stored))
      FreeText(TEXT_SCENARIO, int(stored) - 1);
  }
  gHexBrush.nameId = 0;
}

const char* HexNameText(int x, int y)
{
  const u16 stored = ScenarioCellPtr(x, y)->nameId;
  // Rejects no name, a number beyond the table and an entry without text, so callers need to test
  // only for null. The pointer returned leads into the text table itself and is not a copy.
  if (stored == 0 || stored > TEXTS_PER_SLOT || gTextTable[TEXT_SCENARIO][stored - 1] == nullptr)
    return nullptr;
  return gTextTable[TEXT_SCENARIO][stored - 1];
}

bool HexNameShared(u16 storedName)
{
  // Counts every cell that holds the number, so a caller asking about other hexes must first clear
  // its own.
  for (const auto& row : gScenario.hexes)
    for (const ScenarioHex& cell : row)
      if (cell.nameId == storedName)
        return true;
  return false;
}

void RefreshHexMap(bool restore)
{
  if (restore) {
    RestoreCleanEditorMap(false);   // the clean picture: the shading starts afresh with it
  } else {
    // Takes the objects off the map before the overlays are drawn; DrawMapObjects then puts them
    // back on top.
    RestoreAllObjectBackgrounds();
  }
  DrawHexOverlays();
  DrawMapObjects(1, 1);
  RequestRedraw(0);
}

// The nation radios in this template have empty labels until OpenHexDataDialog has run once.
const DialogTemplate* GetHexDataDialogTemplate() { return &kHexDataTemplate; }
