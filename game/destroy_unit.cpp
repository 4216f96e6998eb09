// destroy_unit.cpp -- removing a unit from play.
//
// The one place where a unit's slot, leader and map object are released during play.
#include "game/air_missions.h"
#include "game/destroy_unit.h"

#include "game/equipment.h"
#include "game/leaders.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/spotting.h"
#include "game/victory.h"
#include "net/unit_messages.h"
#include "shell/map_objects.h"
#include "shell/screen.h"

static bool HasSideUnitsOnMap(int side)
{
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (!IsPlayerInGame(p) || gPlayerTable[p].side != side)
      continue;
    for (int s = 0; s < MAX_UNITS; ++s)
      if (gUnitTable[p][s].status == US_ON_MAP)
        return true;
  }
  return false;
}

// The side with no unit left loses: the first in-game player of the other side takes the
// victory hexes his side must take that another player holds.
static void HandOverVictoryHexes(int losingSide)
{
  const int winningSide = 1 - losingSide;
  int taker = -1;
  for (int p = 0; p < MAX_PLAYERS && taker < 0; ++p)
    if (IsPlayerInGame(p) && gPlayerTable[p].side == winningSide)
      taker = p;
  if (taker < 0)
    return;
  const int count = gVictoryHexCount[winningSide] < MAX_VICTORY_HEXES
      ? gVictoryHexCount[winningSide] : MAX_VICTORY_HEXES;
  for (int i = 0; i < count; ++i) {
    const VictoryHexEntry& entry = gVictoryHexes[winningSide][i];
    if (!entry.active)
      continue;
    ScenarioHex* cell = ScenarioCellPtr(entry.x, entry.y);
    const int owner = GetHexOwner(cell);
    if (owner < 0 || owner == taker)
      continue;
    SetHexOwner(cell, taker);
    cell->bits = winningSide ? (cell->bits | HEX_SIDE) : (cell->bits & ~u32(HEX_SIDE));
  }
}

void DestroyUnit(Unit* unit, bool animate, bool fromMessage)
{
  if (unit == nullptr || unit->status == US_FREE)
    return;
  const int player = unit->owner;
  const int slot = unit->slot;
  const int side = gPlayerTable[player < MAX_PLAYERS ? player : 0].side;
  const Equipment* equipment = GetEquipmentPtr(unit->currentEquipment);
  const bool recon = equipment != nullptr && equipment->equipClass == CLASS_RECON;
  // 1. The effect.
  if (animate)
    AnimateDestroyed(unit->mapObject);
  // 2. The slot and the leader are free.
  unit->status = US_FREE;
  if (unit->leader != 0)
    FreeLeaderSlot(player, unit->leader - 1);
  if (gMissionAircraft == unit)
    gMissionAircraft = nullptr;   // never removed a second time
  // 3. What the loss reveals, and a side wiped off the map.
  if (animate) {
    const Player* current = GetPlayerPtr(gCurrentPlayer);
    if (recon && current != nullptr && current->side != side) {
      RecalcReconSpotting(gCurrentPlayer);
      UpdateVisibilityAll(0);
      UpdateVisibilityAll(1);
    }
    if (!HasSideUnitsOnMap(side)) {
      HandOverVictoryHexes(side);
      EndScenario();
    }
  }
  // 4. The active unit.
  if (gCurrentUnit >= 0) {
    if (player == gCurrentPlayer && slot == gCurrentUnit)
      DeselectUnit();
    else
      FillMoveMaps(GetUnitPtr(gCurrentPlayer, gCurrentUnit), 255, 255);
  }
  // 5. The map object goes; the record no longer names it.
  RedrawMapObjects();
  FreeObjectBackBuffer(unit->mapObject);
  unit->mapObject = -1;
  // 6. The other machines follow.
  if (!fromMessage)
    MessageDestroyUnit(unit, animate ? 1 : 0);
}
