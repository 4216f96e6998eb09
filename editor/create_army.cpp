// create_army.cpp -- dialog 116 "Create Army" and the unit values box.
//
// Owns gDialogEquipment and the dialog's unit list map: for each player, the unit slot shown
// in each row of the Units list, in the order the rows were added. The dialog changes units
// through the unit rules (CreateUnit, ReplaceUnitEquipment, DestroyUnit without animation)
// and writes the values of its fields into the chosen unit, each clamped to what the field
// may hold.
#include "editor/create_army.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "editor/main_edit.h"
#include "editor/unit_edits.h"
#include "game/destroy_unit.h"
#include "game/equipment.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/spotting.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "shell/dialog.h"
#include "shell/map_objects.h"
#include "shell/screen.h"
#include "shell/text_dialog.h"

// Runs a modal form for building each player's army: choose a unit or an equipment type, set
// values, then add, replace, rename or delete. OpenCreateArmyDialog runs the template with
// CreateArmyDialogProc, which fills the controls once on DLG_INIT and afterwards passes control
// events to the command functions. Adding and deleting a unit change the unit table first, then
// the row map in gArmy, then the list on screen; map and list must stay in step row for row.
// Changes take effect at once, so QUIT just closes the form and undoes nothing.
s16 gDialogEquipment = 1;

namespace {

constexpr int ATTACHMENT_ROWS = 10;
// Row 0 is none, rows 1 to 35 are the abilities (row = ability - 8) and row 36 is the random
// leader: 1 + 35 + 1 = 37.
constexpr int LEADER_ROWS = 37;          // none, abilities 9-43, a random leader
constexpr int LEADER_RANDOM_ROW = 36;
constexpr int LEADER_RANDOM = 127;
constexpr int FIRST_ABILITY = 9, LAST_ABILITY = 43;
constexpr int TEXT_ABILITY_BASE = 269;   // GUI text 269 + ability
constexpr int TEXT_RANDOM_LEADER = 313;
constexpr int TEXT_CLASS_BASE = 139;     // GUI text 139 + class
constexpr int MAX_EDIT_LEVEL = 6;

// The row number is itself the value stored in unit->attachments, so reordering these names would
// change what existing units show.
const char* const kAttachmentNames[ATTACHMENT_ROWS] = {
    "None", "Cav", "Combat Eng.", "Air Defense", "Bridge Eng.", "Attack Heli", "Antitank", "CSU", "FIST", "MUNITION",
};

struct ArmyDialogState {
  // Only the first rowCount[p] entries of a player are valid. They start in slot order, but a unit
  // added later goes to the end whatever slot it got, so a row must not be used as a slot.
  s16 rowSlot[MAX_PLAYERS][MAX_UNITS];   // row -> slot
  int rowCount[MAX_PLAYERS];
  int player;
  // Both filters hold the selected row of their combo, which works because row 0 is "All" and row
  // n is nation or class n.
  int nationFilter;   // 0 all, else nation 1-20
  int classFilter;    // 0 all, else class 1-21
};
ArmyDialogState gArmy;

// ---- the template ----

constexpr DialogControlDef Label(int id, int x, int y, int w, const char* text)
{
  return {.kind = DLG_STATIC, .id = s16(id), .x = s16(x), .y = s16(y), .w = s16(w), .h = 16, .text = text};
}
constexpr DialogControlDef Combo(int id, int x, int y, int w)
{
  return {.kind = DLG_COMBO, .id = s16(id), .x = s16(x), .y = s16(y), .w = s16(w), .h = 20};
}
constexpr DialogControlDef NumberEdit(int id, int x, int y, int digits)
{
  // The digit limit only bounds what can be typed. The real range is enforced in
  // ApplyDialogValues: 99 fits the two digits of the strength field but is clamped there.
  return {.kind = DLG_EDIT, .id = s16(id), .x = s16(x), .y = s16(y), .w = 50, .h = 20, .flags = DLG_NUMBER,
          .maxChars = s16(digits)};
}
constexpr DialogControlDef Push(int id, int x, int y, int w, const char* text, u8 flags = 0)
{
  return {.kind = DLG_BUTTON, .id = s16(id), .x = s16(x), .y = s16(y), .w = s16(w), .h = 24, .text = text,
          .flags = flags};
}

// Left edge of the right-hand column. Its combos start at 290 + 130 = 420 and are 180 wide, so
// they end at 600, inside the dialog's width of 610.
constexpr int RIGHT = 290;
constexpr DialogControlDef kArmyControls[] = {
    Push(ARMY_PLAYER_FIRST, 10, 6, 140, "Player 1"), Push(ARMY_PLAYER_FIRST + 1, 160, 6, 140, "Player 2"),
    Push(ARMY_PLAYER_FIRST + 2, 310, 6, 140, "Player 3"), Push(ARMY_PLAYER_FIRST + 3, 460, 6, 140, "Player 4"),
    Label(ARMY_TOTAL_FIRST, 14, 34, 130, ""), Label(ARMY_TOTAL_FIRST + 1, 164, 34, 130, ""),
    Label(ARMY_TOTAL_FIRST + 2, 314, 34, 130, ""), Label(ARMY_TOTAL_FIRST + 3, 464, 34, 130, ""),
    Label(10, 10, 56, 120, "Units"),
    {.kind = DLG_LIST, .id = ARMY_UNITS, .x = 10, .y = 74, .w = 266, .h = 226},
    Label(11, 10, 306, 120, "Unit Info"),
    {.kind = DLG_LIST, .id = ARMY_UNIT_INFO, .x = 10, .y = 324, .w = 266, .h = 98},
    Label(12, RIGHT, 58, 130, "Equipment"), Combo(ARMY_EQUIPMENT, RIGHT + 130, 56, 180),
    Label(13, RIGHT, 84, 130, "Show Nationality"), Combo(ARMY_NATION_FILTER, RIGHT + 130, 82, 180),
    Label(14, RIGHT, 110, 130, "Show Equipment Type"), Combo(ARMY_CLASS_FILTER, RIGHT + 130, 108, 180),
    Label(15, RIGHT, 136, 130, "Attachment 1"), Combo(ARMY_ATTACHMENT_1, RIGHT + 130, 134, 180),
    Label(16, RIGHT, 162, 130, "Attachment 2"), Combo(ARMY_ATTACHMENT_2, RIGHT + 130, 160, 180),
    Label(17, RIGHT, 188, 130, "Leader Pwr"), Combo(ARMY_LEADER, RIGHT + 130, 186, 180),
    Label(18, RIGHT, 216, 100, "Under Strength"), NumberEdit(ARMY_STRENGTH, RIGHT + 100, 214, 2),
    Label(19, RIGHT + 160, 216, 80, "Exp Level"), NumberEdit(ARMY_LEVEL, RIGHT + 250, 214, 1),
    Label(20, RIGHT, 244, 40, "Turn"), NumberEdit(ARMY_TURN, RIGHT + 40, 242, 3),
    Label(21, RIGHT + 104, 244, 20, "X"), NumberEdit(ARMY_X, RIGHT + 124, 242, 2),
    Label(22, RIGHT + 188, 244, 20, "Y"), NumberEdit(ARMY_Y, RIGHT + 208, 242, 2),
    Push(ARMY_ADD, RIGHT, 282, 100, "Add"), Push(ARMY_DELETE, RIGHT + 110, 282, 100, "Delete"),
    Push(ARMY_REPLACE, RIGHT + 220, 282, 100, "Replace"),
    Push(ARMY_RENAME, RIGHT, 314, 100, "Rename Unit"), Push(ARMY_DELETE_ARMY, RIGHT + 110, 314, 100, "Delete Army"),
    Push(ARMY_QUIT, RIGHT + 220, 396, 100, "QUIT", DLG_CANCEL),
};
const DialogTemplate kArmyTemplate = {"Create Army", 610, 426, kArmyControls, int(std::size(kArmyControls))};

// ---- helpers ----

Unit* UnitOfRow(int row)
{
  // A negative row or one past the player's rows gives null, so commands can pass the list's
  // selection straight in and test just the pointer.
  if (row < 0 || row >= gArmy.rowCount[gArmy.player])
    return nullptr;
  Unit* unit = GetUnitPtr(gArmy.player, gArmy.rowSlot[gArmy.player][row]);
  return IsUnitSlotInUse(unit) ? unit : nullptr;
}

const char* UnitRowText(const Unit* unit)
{
  const char* name = GetUnitName(unit);
  return name[0] != 0 ? name : "no unit name\n";
}

// Nation n has GUI text n - 1, so nation 3 reads text 2. Nation 0 and numbers out of range give an
// empty string instead of an unrelated text.
const char* NationName(int nation) { return (nation >= 1 && nation < MAX_EQUIP_NATIONS) ? TextOf(TEXT_GUI, nation - 1) : ""; }

void BuildUnitListMap()
{
  // Maps all players in one go, which is why SwitchPlayer can refill the list without scanning the
  // unit table again.
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    gArmy.rowCount[p] = 0;
    for (int slot = 0; slot < MAX_UNITS; ++slot)
      if (IsUnitSlotInUse(GetUnitPtr(p, slot)))
        gArmy.rowSlot[p][gArmy.rowCount[p]++] = s16(slot);
  }
}

void FillUnitsList(Dialog* d)
{
  ClearDialogRows(d, ARMY_UNITS);
  // The info box goes too, since it described a unit of the old list.
  ClearDialogRows(d, ARMY_UNIT_INFO);
  for (int row = 0; row < gArmy.rowCount[gArmy.player]; ++row)
    AddDialogRow(d, ARMY_UNITS, UnitRowText(UnitOfRow(row)));
}

void LabelPlayerButtons(Dialog* d)
{
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    const int nation = gScenario.players[p].nations[0];
    SetDialogItemText(d, ARMY_PLAYER_FIRST + p, nation != 0 ? NationName(nation) : "None");
  }
}

void ShowTotals(Dialog* d)
{
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    char text[40] = "";
    if (gPlayerTable[p].inGame)
      std::snprintf(text, sizeof text, "%d/%d", int(SumUnitValues(p, 2)), int(gScenario.players[p].prestige));
    // For a player not in the game the text is still empty here, which wipes the label.
    SetDialogItemText(d, ARMY_TOTAL_FIRST + p, text);
  }
}

void ShowUnitInfo(Dialog* d, const Unit* unit)
{
  // Cleared before the null test, so a null unit leaves the box empty.
  ClearDialogRows(d, ARMY_UNIT_INFO);
  if (unit == nullptr)
    return;
  char line[80];
  AddDialogRow(d, ARMY_UNIT_INFO, UnitRowText(unit));
  AddDialogRow(d, ARMY_UNIT_INFO, NationName(unit->nation));
  AddDialogRow(d, ARMY_UNIT_INFO, GetEquipmentName(unit));
  AddDialogRow(d, ARMY_UNIT_INFO, GetClassName(GetUnitEquipment(unit)));
  std::snprintf(line, sizeof line, "Strength %d", int(unit->strength));
  AddDialogRow(d, ARMY_UNIT_INFO, line);
  std::snprintf(line, sizeof line, "Experience level %d", int(unit->level));
  AddDialogRow(d, ARMY_UNIT_INFO, line);
}

bool PassesFilters(const Equipment& e)
{
  // A filter of 0 lets everything through; with both set, an entry must match both. Entries
  // without EQUIP_VALID are left out whatever the filters say.
  return (e.flags & EQUIP_VALID) && (gArmy.nationFilter == 0 || e.nation == gArmy.nationFilter)
         && (gArmy.classFilter == 0 || e.equipClass == gArmy.classFilter);
}

void FillEquipmentList(Dialog* d)
{
  ClearDialogRows(d, ARMY_EQUIPMENT);
  const int count = std::min<int>(gEquipmentCount, MAX_EQUIPMENT);
  // Starts at 1, so equipment 0 is not offered. Each row also carries its id as a value, because
  // under a filter the row number no longer tells which equipment it is; ChooseEquipmentRow and
  // EquipmentRowOf read the id back.
  for (int id = 1; id < count; ++id)
    if (PassesFilters(gEquipment[id]))
      AddDialogRow(d, ARMY_EQUIPMENT, TextOf(TEXT_EQUIPMENT, id), id);
}

// A row of the Equipment list: its type is the dialog's, its experience the level's field.
void ChooseEquipmentRow(Dialog* d, int row)
{
  // An invalid row changes nothing, so gDialogEquipment keeps the type chosen before.
  if (row < 0 || row >= CountDialogRows(d, ARMY_EQUIPMENT))
    return;
  SetDialogSelection(d, ARMY_EQUIPMENT, row);
  gDialogEquipment = s16(GetDialogRowValue(d, ARMY_EQUIPMENT, row));
  SetDialogItemInt(d, ARMY_LEVEL, gEquipment[gDialogEquipment].experience);
}

// After a filter changed: the second row, or the last of a shorter list.
void ChooseSecondEquipmentRow(Dialog* d)
{
  const int rows = CountDialogRows(d, ARMY_EQUIPMENT);
  // Five rows select row 1, a single row selects row 0, and an empty list gives -1, which
  // ChooseEquipmentRow turns away.
  ChooseEquipmentRow(d, rows > 1 ? 1 : rows - 1);
}

int EquipmentRowOf(Dialog* d, int id)
{
  for (int row = 0; row < CountDialogRows(d, ARMY_EQUIPMENT); ++row)
    if (GetDialogRowValue(d, ARMY_EQUIPMENT, row) == id)
      return row;
  return -1;
}

// A unit's equipment is shown even when a filter hides it: such a filter goes back to all.
void ShowUnitEquipment(Dialog* d, const Unit* unit)
{
  const Equipment* equipment = GetEquipmentPtr(unit->ownEquipment);
  if (equipment == nullptr)
    return;
  // Only a filter that conflicts with the unit is reset. With nation 3 and class 1 filtered, a
  // unit of nation 3 and class 2 clears the class filter and leaves the nation filter standing.
  if (EquipmentRowOf(d, unit->ownEquipment) < 0) {
    if (gArmy.nationFilter != 0 && equipment->nation != gArmy.nationFilter) {
      gArmy.nationFilter = 0;
      SetDialogSelection(d, ARMY_NATION_FILTER, 0);
    }
    if (gArmy.classFilter != 0 && equipment->equipClass != gArmy.classFilter) {
      gArmy.classFilter = 0;
      SetDialogSelection(d, ARMY_CLASS_FILTER, 0);
    }
    FillEquipmentList(d);
  }
  // Searched again because the refill may have renumbered the rows. It can still fail, for example
  // for equipment without EQUIP_VALID, and then the selection and gDialogEquipment stay as they
  // were.
  const int row = EquipmentRowOf(d, unit->ownEquipment);
  if (row >= 0) {
    SetDialogSelection(d, ARMY_EQUIPMENT, row);
    gDialogEquipment = s16(unit->ownEquipment);   // what the combo shows is what Replace gives
  }
}

void LoadUnitValues(Dialog* d, const Unit* unit)
{
  SetDialogItemInt(d, ARMY_STRENGTH, unit->strength);
  SetDialogItemInt(d, ARMY_LEVEL, unit->level);
  for (int k = 0; k < 2; ++k) {
    const int value = unit->attachments[k];
    // A stored value beyond the name table is shown as "None".
    SetDialogSelection(d, k == 0 ? ARMY_ATTACHMENT_1 : ARMY_ATTACHMENT_2, value < ATTACHMENT_ROWS ? value : 0);
  }
  // The reverse of the mapping in ApplyDialogValues: ability 9 goes to row 1, ability 43 to row 35
  // and 127 to row 36. Other values show as "None". Change both places together.
  const int request = unit->leaderRequest;
  int leaderRow = 0;
  if (request == LEADER_RANDOM)
    leaderRow = LEADER_RANDOM_ROW;
  else if (request >= FIRST_ABILITY && request <= LAST_ABILITY)
    leaderRow = request - 8;
  SetDialogSelection(d, ARMY_LEADER, leaderRow);
  SetDialogItemInt(d, ARMY_TURN, unit->arrivalTurn);
  // The position is shown just for a unit with an arrival turn. The zeros shown otherwise do no
  // harm to the unit's hex, because ApplyDialogValues does not write x and y when the turn is 0.
  SetDialogItemInt(d, ARMY_X, unit->arrivalTurn != 0 ? unit->x : 0);
  SetDialogItemInt(d, ARMY_Y, unit->arrivalTurn != 0 ? unit->y : 0);
  ShowUnitEquipment(d, unit);
}

int AttachmentOfRow(int row) { return (row >= 0 && row < ATTACHMENT_ROWS) ? row : 0; }

// The dialog's values into the unit, each clamped to what its field may hold.
void ApplyDialogValues(Dialog* d, Unit* unit)
{
  unit->attachments[0] = u8(AttachmentOfRow(GetComboSelection(d, ARMY_ATTACHMENT_1)));
  unit->attachments[1] = u8(AttachmentOfRow(GetComboSelection(d, ARMY_ATTACHMENT_2)));
  const int leaderRow = GetComboSelection(d, ARMY_LEADER);
  // Row 1 gives 9 and row 35 gives 43. Row 36 gives 44, which lies past the last ability and so
  // becomes LEADER_RANDOM.
  int request = leaderRow <= 0 ? 0 : leaderRow + 8;
  if (request > LAST_ABILITY)
    request = LEADER_RANDOM;
  unit->leaderRequest = u8(request);
  // The level has to be read before the strength, whose upper limit depends on it: level 0 allows
  // 1 to 10, level 3 allows 1 to 13.
  const int level = GetDialogItemIntClamped(d, ARMY_LEVEL, 0, MAX_EDIT_LEVEL);
  const int strength = GetDialogItemIntClamped(d, ARMY_STRENGTH, 1, 10 + level);
  // Current and maximum strength are set together, so the field's value becomes the unit's full
  // strength.
  unit->strength = unit->maxStrength = u8(strength);
  unit->level = unit->levelAnnounced = u8(level);
  // A level stands for 100 points, so level 4 stores 400 and experience cannot disagree with the
  // level just set.
  unit->experience = u16(level * 100);
  // Deliberate: the dialog's own reading of the purchase-level bits, which files keep.
  unit->flags &= ~u32(UF_BOUGHT_LEVEL2);
  unit->flags = level >= 2 ? (unit->flags | UF_BOUGHT_LEVEL1) : (unit->flags & ~u32(UF_BOUGHT_LEVEL1));
  unit->arrivalTurn = u8(GetDialogItemIntClamped(d, ARMY_TURN, 0, 255));
  // Turn 0 leaves the unit's hex untouched, whatever the X and Y fields show.
  if (unit->arrivalTurn != 0) {
    // Inside the editor's frame: not the outer column, row or the last two rows.
    unit->x = s16(GetDialogItemIntClamped(d, ARMY_X, 1, std::max(1, gMapWidth - 2)));
    // On a 45 by 40 map x may run from 1 to 43 and y from 1 to 37. The inner max keeps the upper
    // limit from dropping below 1 on a very small map.
    unit->y = s16(GetDialogItemIntClamped(d, ARMY_Y, 1, std::max(1, gMapHeight - 3)));
  }
}

void RefreshUnitRow(Dialog* d, int row)
{
  // Shared last step of adding, renaming and replacing. It finds the unit through the row map, so
  // the map entry must be in place before the call.
  const Unit* unit = UnitOfRow(row);
  if (unit == nullptr)
    return;
  SetDialogRowText(d, ARMY_UNITS, row, UnitRowText(unit));
  SetDialogSelection(d, ARMY_UNITS, row);
  ShowUnitInfo(d, unit);
  ShowTotals(d);
}

// ---- commands ----

void AddUnit(Dialog* d)
{
  const int p = gArmy.player;
  // The slot returned here serves just as a test; the one recorded below is what CreateUnit
  // returns.
  if (AllocUnitSlot(p) < 0)
    return;   // no free slot: nothing happens
  // The count before adding is the index of the new row, both in the map and in the list.
  const int row = gArmy.rowCount[p];
  const UnitDef def{gDialogEquipment, 0, 0, s16(p), 1, 0, s16(row)};
  const s16 slot = CreateUnit(def);
  if (slot < 0)
    return;   // no map object or no such equipment: no row either
  gArmy.rowSlot[p][gArmy.rowCount[p]++] = slot;
  // Added blank, because the text comes from RefreshUnitRow once the dialog's values are in the
  // unit.
  AddDialogRow(d, ARMY_UNITS, "");
  gCurrentUnit = slot;
  ApplyDialogValues(d, GetUnitPtr(p, slot));
  RefreshUnitRow(d, row);
}

void DeleteUnitRow(Dialog* d)
{
  const int row = GetListSelection(d, ARMY_UNITS);
  Unit* unit = UnitOfRow(row);
  if (unit == nullptr)
    return;
  DestroyUnit(unit, false, false);
  const int p = gArmy.player;
  // Closes the gap in the map while the units keep their slots. With five rows, deleting row 1
  // moves the entries of rows 2 to 4 to rows 1 to 3, matching what DeleteDialogRow does to the
  // list.
  for (int k = row; k + 1 < gArmy.rowCount[p]; ++k)
    gArmy.rowSlot[p][k] = gArmy.rowSlot[p][k + 1];
  --gArmy.rowCount[p];
  DeleteDialogRow(d, ARMY_UNITS, row);
  ClearDialogRows(d, ARMY_UNIT_INFO);
  // The old value could name the slot just destroyed.
  gCurrentUnit = -1;
  ShowTotals(d);
}

void DeleteArmy(Dialog* d)
{
  // Goes through the slots rather than the rows, and touches only the player shown.
  for (int slot = 0; slot < MAX_UNITS; ++slot) {
    Unit* unit = GetUnitPtr(gArmy.player, slot);
    if (IsUnitSlotInUse(unit))
      DestroyUnit(unit, false, false);
  }
  // Must be zero before FillUnitsList, which would otherwise look up rows whose units are gone.
  gArmy.rowCount[gArmy.player] = 0;
  gCurrentUnit = -1;
  FillUnitsList(d);
  ShowTotals(d);
}

void RenameUnit(Dialog* d)
{
  const int row = GetListSelection(d, ARMY_UNITS);
  Unit* unit = UnitOfRow(row);
  if (unit == nullptr) {
    ShowDialogMessage("Error", "You must select a unit before choosing a transport.");
    return;
  }
  char* text = AskTextDialog();
  if (text == nullptr)
    return;   // cancelled or empty: the name stays
  SetScenarioUnitName(unit, text);
  // The text belongs to this function once AskTextDialog returns it, and is released only after
  // the name has been set from it.
  std::free(text);
  RefreshUnitRow(d, row);
}

void ReplaceUnit(Dialog* d)
{
  const int row = GetListSelection(d, ARMY_UNITS);
  Unit* unit = UnitOfRow(row);
  // With no unit chosen the replacement is not attempted, and a negative result leaves the unit's
  // other values alone.
  if (unit == nullptr || ReplaceUnitEquipment(gArmy.player, unit->slot, gDialogEquipment) < 0)
    return;
  // Every field is written, not just the equipment, so Replace is also the way to apply edited
  // values to an existing unit.
  ApplyDialogValues(d, unit);
  RefreshUnitRow(d, row);
}

void ChooseUnitRow(Dialog* d, int event)
{
  const Unit* unit = UnitOfRow(GetListSelection(d, ARMY_UNITS));
  if (unit == nullptr)
    return;
  // A double click shows the values box and leaves the fields as they are.
  if (event == DLG_DBLCLK) {
    ShowUnitInfoBox(unit);
    return;
  }
  gCurrentUnit = unit->slot;
  // Overwrites whatever was typed in the fields; edits not yet applied with Add or Replace are
  // lost.
  LoadUnitValues(d, unit);
  ShowUnitInfo(d, unit);
}

void SwitchPlayer(Dialog* d, int player)
{
  // Pressing the button of the player already shown keeps the current selection.
  if (player == gArmy.player)
    return;
  gArmy.player = player;
  gCurrentPlayer = s16(player);
  gCurrentUnit = -1;
  FillUnitsList(d);
}

void InitArmyDialog(Dialog* d)
{
  gDialogEquipment = 1;
  gCurrentUnit = -1;
  // Reset before the equipment list is filled, since PassesFilters reads both.
  gArmy.nationFilter = gArmy.classFilter = 0;
  // The lists of the combos.
  FillEquipmentList(d);
  // Rows must be added in number order without gaps, because the filter code takes the row number
  // as the nation or class number.
  AddDialogRow(d, ARMY_NATION_FILTER, "All");
  for (int n = 1; n < MAX_EQUIP_NATIONS; ++n)
    AddDialogRow(d, ARMY_NATION_FILTER, NationName(n));
  AddDialogRow(d, ARMY_CLASS_FILTER, "All");
  for (int c = 1; c < CLASS_COUNT; ++c)
    AddDialogRow(d, ARMY_CLASS_FILTER, TextOf(TEXT_GUI, TEXT_CLASS_BASE + c));
  for (int id : {ARMY_ATTACHMENT_1, ARMY_ATTACHMENT_2})
    for (const char* name : kAttachmentNames)
      AddDialogRow(d, id, name);
  AddDialogRow(d, ARMY_LEADER, "None");
  // The ascending order matters: LoadUnitValues and ApplyDialogValues convert between row and
  // ability with a fixed offset of 8.
  for (int ability = FIRST_ABILITY; ability <= LAST_ABILITY; ++ability)
    AddDialogRow(d, ARMY_LEADER, TextOf(TEXT_GUI, TEXT_ABILITY_BASE + ability));
  AddDialogRow(d, ARMY_LEADER, TextOf(TEXT_GUI, TEXT_RANDOM_LEADER));
  // The starting values.
  ChooseEquipmentRow(d, CountDialogRows(d, ARMY_EQUIPMENT) > 1 ? 1 : 0);
  // The level needs no starting value here, as ChooseEquipmentRow has just set it from the
  // equipment.
  SetDialogItemInt(d, ARMY_STRENGTH, 10);
  for (int id : {ARMY_LEADER, ARMY_NATION_FILTER, ARMY_CLASS_FILTER, ARMY_ATTACHMENT_1, ARMY_ATTACHMENT_2})
    SetDialogSelection(d, id, 0);
  SetDialogItemInt(d, ARMY_TURN, 0);
  SetDialogItemInt(d, ARMY_X, 0);
  SetDialogItemInt(d, ARMY_Y, 0);
  // The units of all four players, the current one's shown.
  BuildUnitListMap();
  // Needs the map built just before, as the rows are read from it.
  FillUnitsList(d);
  LabelPlayerButtons(d);
  ShowTotals(d);
}

void CreateArmyDialogProc(Dialog* d, int message, int control, int event)
{
  if (message == DLG_INIT) {
    InitArmyDialog(d);
    return;
  }
  // The player buttons have consecutive ids, so the offset from the first is the player index.
  if (control >= ARMY_PLAYER_FIRST && control < ARMY_PLAYER_FIRST + MAX_PLAYERS) {
    SwitchPlayer(d, control - ARMY_PLAYER_FIRST);
    return;
  }
  switch (control) {
    case ARMY_UNITS: ChooseUnitRow(d, event); break;
    case ARMY_EQUIPMENT:
      if (event == DLG_SELCHANGE)
        ChooseEquipmentRow(d, GetComboSelection(d, ARMY_EQUIPMENT));
      break;
    case ARMY_NATION_FILTER:
    case ARMY_CLASS_FILTER:
      if (event != DLG_SELCHANGE)
        break;
      (control == ARMY_NATION_FILTER ? gArmy.nationFilter : gArmy.classFilter) = std::max(0, GetComboSelection(d, control));
      // The refill makes old row numbers meaningless, so a row is chosen anew right after it.
      FillEquipmentList(d);
      ChooseSecondEquipmentRow(d);
      break;
    case ARMY_ADD: AddUnit(d); break;
    case ARMY_DELETE: DeleteUnitRow(d); break;
    case ARMY_DELETE_ARMY: DeleteArmy(d); break;
    case ARMY_RENAME: RenameUnit(d); break;
    case ARMY_REPLACE: ReplaceUnit(d); break;
    case ARMY_QUIT: EndDialog(d, 1); break;
    default: break;
  }
}

}  // namespace

void OpenCreateArmyDialog()
{
  FlipToGDI();
  // A current player out of range, such as -1, falls back to player 0. The choice is written back
  // to gCurrentPlayer, which SwitchPlayer keeps in step, so after closing it names the player last
  // shown.
  gArmy.player = (gCurrentPlayer >= 0 && gCurrentPlayer < MAX_PLAYERS) ? gCurrentPlayer : 0;
  gCurrentPlayer = s16(gArmy.player);
  RunDialog(&kArmyTemplate, CreateArmyDialogProc, nullptr);
  // The dialog creates and destroys units and writes x and y directly, so the occupancy is rebuilt
  // before the map is drawn again.
  RebuildOccupancy();
  DrawMapObjects(0, 1);
  RedrawAfterDialog();
}

void ShowUnitInfoBox(const Unit* unit)
{
  if (!IsUnitSlotInUse(unit))
    return;
  const Equipment& e = GetUnitEquipmentOrNone(unit);
  // Only the low four bits of visibility count here: 0x12 gives 2 and reads as spotted, 0x21 gives
  // 1 and does not. Without fog of war each unit counts as spotted.
  const bool spotted = !(gFogOfWar && (unit->visibility & 0x0F) < 2);
  char text[1200];
  std::snprintf(text, sizeof text,
                "class : %s\ncost : %-3d\nMax Ammo : %-3d(%d)\nMove : %-3d\nSpotting : %-3d\nProfile : %-3d\n"
                "Range : %-3d\nClose Combat : %-3d\nSoft Attack : %-3d\nHard Attack : %-3d\nAir Attack : %-3d\n"
                "Helicoptor Attack : %-3d\nGround Defense : %-3d\nAir Defense : %-3d\nIndirect Defense : %-3d\n"
                "UnitIx : %-3d\nPlayer : %-3d\nRot : %-3d\nLevel : %-3d\nSpotted : %s\n",
                GetClassName(&e), int(e.value), int(e.maxAmmo), int(unit->ammo), int(e.move), int(e.spotting),
                int(e.profile), int(e.range), int(e.closeCombat), int(e.attack[0]), int(e.attack[1]), int(e.attack[2]),
                int(e.attack[3]), int(e.groundDefense), int(e.airDefense), int(e.indirectDefense), int(unit->slot),
                int(unit->owner), int(unit->facing), int(unit->level), spotted ? "TRUE" : "FALSE");
  ShowDialogMessage(GetEquipmentName(unit), text);
}

const DialogTemplate* GetCreateArmyDialogTemplate() { return &kArmyTemplate; }
