// placement.cpp -- the placement rules, PlaceUnit and PickUpUnit, the list of units to
// place, and reinforcements.
#include "game/army.h"
#include "game/placement.h"

#include "game/equipment.h"
#include "game/hex.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/screen_hooks.h"
#include "game/spotting.h"
#include "game/unit_actions.h"
#include "game/unit_shapes.h"
#include "game/victory.h"
#include "game/weather.h"
#include "net/army_messages.h"
#include "platform/debug_log.h"
#include "shell/animation.h"
#include "shell/game_mode.h"
#include "shell/map_objects.h"
#include "shell/shape.h"

// Moves units between the reserve and map hexes and keeps the list of units still to be placed.
// The tests are nested: CanEnterHex within CanPlaceUnitAt, and that within PlaceUnitAt, which then
// writes the map object, the unit and its move-map cell. Occupancy is read from the move map, not
// from the unit table, so it must be current before a hex is tested. Reinforcements take their own
// route, searching for a free hex before they reach PlaceUnitAt. Placing a unit leaves gPlaceTable
// alone; its row goes through RemoveFromPlaceTable.
PlaceTableEntry gPlaceTable[PLACE_TABLE_SIZE] = {};
s16 gPlaceCount = 0;
s16 gPlaceTop = 0;
s16 gPlaceSelected = -1;
ArrivedUnits gArrivedUnits[MAX_PLAYERS] = {};
u8 gDeployWholeZone = 0;

namespace {

constexpr int ANCHOR_FRAME = 4;   // the unit graphic's frame whose size sets the hot spot
constexpr int FACINGS = 16;
constexpr u32 OBJECT_ON_MAP = 0x4;     // map object flags: shown on the map
constexpr u32 OBJECT_RESERVE = 0x20;   // kept off the map
constexpr u8 VISIBLE_OWN = 4;
// The six neighbours of a hex.
constexpr int kNeighbourDirs[6] = {DIR_NORTH, DIR_NORTH_EAST, DIR_SOUTH_EAST, DIR_SOUTH, DIR_SOUTH_WEST,
                                   DIR_NORTH_WEST};

// Inside the loaded map, and so inside the 45 x 40 tables.
bool IsInsideMap(int x, int y)
{
  return x >= 0 && y >= 0 && x < gMapWidth && y < gMapHeight && x < MAP_MAX_WIDTH && y < MAP_MAX_HEIGHT;
}

// Same layer numbers as GetMoveCellOccupant takes; every medium other than air shares layer 0.
int UnitLayer(const Unit* unit)
{
  return GetUnitEquipmentOrNone(unit).medium == MEDIUM_AIR ? 1 : 0;
}

bool IsAircraftClass(int equipClass)
{
  return equipClass >= CLASS_FIGHTER && equipClass <= CLASS_AIRTRANS;
}

bool IsEditorDeployMode()
{
  return gGameMode == GM_EDIT_DEPLOY || gGameMode == GM_EDIT_HEX_DEPLOY;
}

bool IsSupplyHexOrNeighbour(int x, int y, int owner)
{
  const bool withUnits = gDeployWholeZone == 0;
  if (IsSupplyHex(x, y, owner, withUnits))
    return true;
  for (int dir : kNeighbourDirs) {
    // StepToNeighbour changes the coordinates it is given, so each direction starts from a fresh
    // copy of the centre.
    int nx = x, ny = y;
    if (StepToNeighbour(dir, &nx, &ny) && IsSupplyHex(nx, ny, owner, withUnits))
      return true;
  }
  return false;
}

// The map object at the hex's pixel, anchored at half the size of the anchor frame.
void PositionUnitObject(const Unit* unit, int x, int y)
{
  const Equipment& equipment = GetUnitEquipmentOrNone(unit);
  // The unsigned cast also turns a negative iconShape into a huge number, so one comparison
  // rejects both ends. Without a table the size stays 0 and the anchor is the corner.
  const ShapeTable* table =
      static_cast<unsigned>(equipment.iconShape) < MAX_UNIT_SHAPES ? &gUnitShapes[equipment.iconShape] : nullptr;
  s32 width = 0, height = 0;
  if (table != nullptr && !GetShapeSize(table, ANCHOR_FRAME, &width, &height))
    GetShapeSize(table, 0, &width, &height);
  int px = 0, py = 0;
  HexToPixel(x, y, &px, &py);
  SetRestoredMapObject(unit->mapObject, unit->facing, width / 2, height / 2);
  SetMapObjectPosition(unit->mapObject, px, py, unit->facing);
}

// Every test comes before the first write, so a refused unit keeps its old state. Clearing check
// drops only CanPlaceUnitAt; the null, slot and map bounds tests still apply.
bool PlaceUnitAt(int x, int y, Unit* unit, bool check, bool reinforcement, bool send, bool spot)
{
  if (unit == nullptr || !IsUnitSlotInUse(unit) || !IsInsideMap(x, y)
      || (check && !CanPlaceUnitAt(x, y, unit, reinforcement))) {
    DebugPrint("ERROR PlaceUnit Failed \n");
    return false;
  }
  PositionUnitObject(unit, x, y);
  unit->status = US_ON_MAP;
  unit->x = static_cast<s16>(x);
  unit->y = static_cast<s16>(y);
  const u8 level = (unit->side == gViewSide || gInEditor) ? VISIBLE_OWN : 0;
  // Only the low four bits hold the level; the high four survive. For example 0x31 becomes 0x34
  // for a unit of the viewed side and 0x30 for another.
  unit->visibility = static_cast<u8>((unit->visibility & 0xF0) | level);
  // Recording the occupant at once makes the next CanEnterHex refuse this hex in the same layer,
  // which matters when several units are placed in a row.
  if (MoveCell* cell = GetMoveCell(x, y)) {
    MoveOccupant& occupant = UnitLayer(unit) == 1 ? cell->air : cell->ground;
    occupant.player = unit->owner;
    occupant.slot = static_cast<u8>(unit->slot);
  }
  if (spot) {
    MarkSpotArea(GetSpottingRange(unit, false), x, y, unit->side, SPOT_KIND_UNIT, nullptr, unit->level);
    if (gCurrentPlayer >= 0) {
      UpdateVisibilityAll(0);
      UpdateVisibilityAll(1);
    }
  }
  // The message carries the sense of skipCheck, the inverse of check: a checked placement sends 0.
  if (send)
    MessagePlaceUnit(unit, x, y, check ? 0 : 1);
  return true;
}

void ListArrival(int player, int slot)
{
  ArrivedUnits& arrived = gArrivedUnits[player];
  arrived.any = 1;
  // An eleventh arrival finds no free entry and is left out of the list, though it is already on
  // the map and any is set.
  for (int i = 0; i < ARRIVED_LIST_SIZE; ++i) {
    if (arrived.slots[i] == -1) {
      arrived.slots[i] = static_cast<s16>(slot);
      return;
    }
  }
}

// A ground unit that arrived at sea goes aboard its nation's ship.
void BoardSeaTransport(Unit* unit)
{
  const int current = gCurrentPlayer >= 0 && gCurrentPlayer < MAX_PLAYERS ? gCurrentPlayer : unit->owner;
  const int ship = FindTransportEquipment(unit->nation, gScenario.players[current].western != 0, false);
  if (ship < 0)
    return;
  unit->transportEquipment = static_cast<u16>(ship);
  ChangeMount(unit, 1, false);
}

// The reinforcement's own hex, else the first of its six neighbours that takes it; false
// when none does.
bool FindArrivalHex(const Unit* unit, int* x, int* y)
{
  // While a reinforcement waits, its x and y hold the hex where it is due. Passing true reduces
  // the test to CanEnterHex, so airfield and supply rules do not apply.
  if (CanPlaceUnitAt(unit->x, unit->y, unit, true)) {
    *x = unit->x;
    *y = unit->y;
    return true;
  }
  for (int dir : kNeighbourDirs) {
    int nx = unit->x, ny = unit->y;
    if (StepToNeighbour(dir, &nx, &ny) && CanPlaceUnitAt(nx, ny, unit, true)) {
      *x = nx;
      *y = ny;
      return true;
    }
  }
  return false;
}

void ArriveReinforcement(Unit* unit, int player)
{
  const int centre = DirectionBetween(unit->x, unit->y, static_cast<s16>(gMapWidth / 2),
                                      static_cast<s16>(gMapHeight / 2));
  // Facings are offset by 4 from directions and wrap at 16: direction 14 gives (14 + 4) % 16 = 2.
  unit->facing = static_cast<s16>((centre + 4) % FACINGS);
  // One line for a unit that fits nowhere, none for each hex that is tried.
  int x = 0, y = 0;
  if (!FindArrivalHex(unit, &x, &y)) {
    DebugPrint("ERROR PlaceUnit Failed \n");
    return;
  }
  // FindArrivalHex has already tested this hex, so the check is off.
  if (!PlaceUnitAt(x, y, unit, false, true, false, true))
    return;
  ListArrival(player, unit->slot);
  // Must follow the placement: only now do x and y name the hex really taken, which may be a
  // neighbour of the one planned.
  if (GetOwnEquipmentClass(unit) < CLASS_FIGHTER && TerrainAt(unit->x, unit->y) == TERRAIN_OCEAN)
    BoardSeaTransport(unit);
}

}  // namespace

bool CanEnterHex(int x, int y, const Unit* unit)
{
  // The outer ring is refused too: on a 45 x 40 map x runs from 1 to 43 and y from 1 to 38.
  if (unit == nullptr || x <= 0 || y <= 0 || x >= gMapWidth - 1 || y >= gMapHeight - 1
      || !IsInsideMap(x, y))
    return false;
  int player = 0, slot = 0;
  if (GetMoveCellOccupant(x, y, UnitLayer(unit), &player, &slot))
    return false;
  const int mode = GetUnitEquipmentOrNone(unit).moveMode;
  int terrain = TerrainAt(x, y);
  if (terrain < 0 || terrain >= MOVE_COST_TERRAINS)
    terrain = TERRAIN_CLEAR;
  // The mode test comes first because it guards the table index. Any nonzero ground condition uses
  // column 1, and a cost of 254 (MOVE_COST_ALL) still counts as enterable.
  return mode < MOVE_COST_MODES
         && gMoveCostTable[terrain][mode][gGroundCondition != 0 ? 1 : 0] != MOVE_COST_IMPASSABLE;
}

bool CanPlaceUnitAt(int x, int y, const Unit* unit, bool reinforcement)
{
  if (!CanEnterHex(x, y, unit))
    return false;
  if (reinforcement || IsEditorDeployMode())
    return true;
  const int equipClass = GetOwnEquipmentClass(unit);
  // Applies only while the aircraft is its own current equipment. A helicopter away from an own
  // airfield falls through to the zone and supply rules below; other aircraft are refused there.
  if (IsAircraftClass(equipClass) && unit->currentEquipment == unit->ownEquipment) {
    const bool ownAirfield = IsAirfieldOwnedBySide(x, y, unit->owner);
    if (equipClass != CLASS_HELICOPTER || ownAirfield)
      return ownAirfield;
  }
  if (gGameMode == GM_DEPLOY && gDeployWholeZone && GetHexDeployPlayer(ScenarioCellPtr(x, y)) == unit->owner)
    return true;
  return IsSupplyHexOrNeighbour(x, y, unit->owner);
}

bool PlaceUnit(int x, int y, Unit* unit, int skipCheck, int send, int spot)
{
  return PlaceUnitAt(x, y, unit, !skipCheck, false, send != 0, spot != 0);
}

bool PickUpUnit(Unit* unit, bool fromMessage)
{
  if (unit == nullptr || unit->owner != gCurrentPlayer || unit->status != US_ON_MAP)
    return false;
  // Sent before the fields below change, while the unit still has its hex and transport.
  if (!fromMessage)
    MessagePickUpUnit(unit);
  unit->transportEquipment = 0;
  unit->currentEquipment = unit->ownEquipment;
  unit->status = US_RESERVE;
  unit->x = RESERVE_HEX_X;
  unit->y = RESERVE_HEX_Y;
  if (u32* flags = GetMapObjectFlags(unit->mapObject))
    *flags = (*flags & ~OBJECT_ON_MAP) | OBJECT_RESERVE;
  for (int i = 0; i < gPlaceCount; ++i)
    if (gPlaceTable[i].slot == unit->slot)
      return true;
  // The row is appended without sorting. With a full table the unit still goes into reserve and
  // the result is true, but it is not listed.
  if (gPlaceCount < PLACE_TABLE_SIZE)
    gPlaceTable[gPlaceCount++] = {unit->slot, 0};
  return true;
}

void RemoveFromPlaceTable(int slot)
{
  int row = 0;
  while (row < gPlaceCount && gPlaceTable[row].slot != slot)
    ++row;
  if (row >= gPlaceCount) {
    DebugPrint("ERROR : Problem with gPlaceTable \n");
    return;
  }
  // Closing the gap keeps the order of the rest: removing row 1 of 4 moves rows 2 and 3 up to 1
  // and 2.
  for (int i = row; i + 1 < gPlaceCount; ++i)
    gPlaceTable[i] = gPlaceTable[i + 1];
  --gPlaceCount;
  gPlaceTable[gPlaceCount] = {-1, PLACE_KEY_EMPTY};
  // Called after the table has closed up, so row now holds the following entry, or equals
  // gPlaceCount if the last one went.
  if (gGameMode == GM_DEPLOY || IsEditorDeployMode())
    PlaceRowRemoved(row);
}

int FindTransportEquipment(int nation, bool western, bool air)
{
  const int equipClass = air ? CLASS_AIRTRANS : CLASS_SEA_TRANS;
  // All types of the own nation are searched before the fallback nation. Ids start at 1, since a
  // transportEquipment of 0 means none.
  for (int fallback : {nation, western ? 1 : 3})
    for (int id = 1; id < gEquipmentCount && id < MAX_EQUIPMENT; ++id) {
      const Equipment& equipment = gEquipment[id];
      if ((equipment.flags & EQUIP_VALID) && equipment.equipClass == equipClass && equipment.nation == fallback)
        return id;
    }
  return -1;
}

void DeployReinforcements(int player)
{
  if (player < 0 || player >= MAX_PLAYERS)
    return;
  gArrivedUnits[player].any = 0;
  for (int i = 0; i < ARRIVED_LIST_SIZE; ++i)
    gArrivedUnits[player].slots[i] = -1;
  // Every machine places from the same occupancy, so all choose the same hexes.
  RebuildOccupancy();
  for (int slot = 0; slot < MAX_UNITS; ++slot) {
    Unit* unit = &gUnitTable[player][slot];
    // A unit that found no hex keeps US_RESERVE and its arrivalTurn, so the <= picks it up again:
    // one due on turn 3 is retried on turn 4.
    if (unit->status == US_RESERVE && unit->arrivalTurn != 0 && unit->arrivalTurn <= gTurn)
      ArriveReinforcement(unit, player);
  }
}

void BuildPlaceTable(int player)
{
  for (PlaceTableEntry& entry : gPlaceTable)
    entry = {-1, PLACE_KEY_EMPTY};
  gPlaceCount = 0;
  gPlaceTop = 0;
  gPlaceSelected = -1;
  if (player < 0 || player >= MAX_PLAYERS)
    return;
  for (int slot = 0; slot < MAX_UNITS; ++slot) {
    Unit* unit = &gUnitTable[player][slot];
    // The counterpart of the test in DeployReinforcements: an arrivalTurn of 0 marks a unit placed
    // by hand, so no unit is handled by both.
    if (unit->status != US_RESERVE || unit->arrivalTurn != 0)
      continue;
    gPlaceTable[gPlaceCount++] = {static_cast<s16>(slot), 0};
    if (gGameMode == GM_DEPLOY)
      unit->flags |= UF_IN_DEPLOY_LIST;
  }
  if (gPlaceCount > 0)
    SortPlaceTable(gPlaceTable, gPlaceCount);
}
