// hex_capture.cpp -- capture of the hex a unit ends its action in.
//
// Changes the scenario cell, the owner's prestige, the undo record and, for a reaction
// hex, the arrival turns of the enemy's reserves. The trigger reward belongs to the
// trigger events.
#include "game/capture.h"
#include "game/dossier.h"
#include "game/hex_capture.h"

#include "game/dice.h"
#include "game/equipment.h"
#include "game/hex.h"
#include "game/leaders.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/unit_actions.h"
#include "game/unit_values.h"
#include "game/victory.h"
#include "platform/debug_log.h"
#include "shell/map_surface.h"
#include "shell/screen.h"

constexpr int ABILITY_DOUBLE_CAPTURE = 43;
constexpr int CAPTURE_PRESTIGE_OBJECTIVE = 25;   // each for a victory and a supply hex
constexpr int CAPTURE_PRESTIGE_PLAIN = 10;

// The unit sits in its transport, which cannot take hexes.
static bool RidesTransport(const Unit* unit)
{
  return unit->transportEquipment != 0 && unit->currentEquipment == unit->transportEquipment;
}

static bool MayCapture(const Unit* unit, const ScenarioHex* cell)
{
  const Equipment* own = GetEquipmentPtr(unit->ownEquipment);
  if (own == nullptr || own->equipClass >= CLASS_FIGHTER || RidesTransport(unit))
    return false;
  if (GetHexOwner(cell) < 0)
    return false;
  const int cellSide = (cell->bits & HEX_SIDE) ? 1 : 0;
  return cellSide != unit->side;
}

// Prestige of a first capture.
static int CapturePrestige(const Unit* unit, u32 bits)
{
  int base = 0;
  if (bits & HEX_VICTORY)
    base += CAPTURE_PRESTIGE_OBJECTIVE;
  if (bits & HEX_SUPPLY)
    base += CAPTURE_PRESTIGE_OBJECTIVE;
  if (base == 0)
    base = CAPTURE_PRESTIGE_PLAIN;
  if (HasLeaderAbility(unit, ABILITY_DOUBLE_CAPTURE))
    base *= 2;
  const s32 percent = gPrestigePercent[unit->owner];
  return percent >= 0 ? base * percent / 100 : base;   // negative: unscaled
}

// The other side's reserves that wait for a later turn arrive now.
static void ReleaseEnemyReinforcements(int side)
{
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (!IsPlayerInGame(p) || gPlayerTable[p].side == side)
      continue;
    for (int slot = 0; slot < MAX_UNITS; ++slot) {
      Unit& reserve = gUnitTable[p][slot];
      if (reserve.status == US_RESERVE && reserve.arrivalTurn != 0)
        reserve.arrivalTurn = static_cast<u8>(gTurn);
    }
  }
}

bool CaptureHex(Unit* unit, bool fromMessage)
{
  if (unit == nullptr || unit->status != US_ON_MAP || unit->owner >= MAX_PLAYERS)
    return false;
  const int x = unit->x, y = unit->y;
  ScenarioHex* cell = ScenarioCellPtr(x, y);
  // 1. Who may take the hex.
  if (!MayCapture(unit, cell))
    return false;
  // 2. Recorded for the undo, then taken.
  gUndoState.captured = 1;
  gUndoState.capturedX = static_cast<s16>(x);
  gUndoState.capturedY = static_cast<s16>(y);
  gUndoState.capturedCell = *cell;
  gUndoState.capturedPrestige = 0;
  SetHexOwner(cell, unit->owner);
  cell->bits = (cell->bits & ~u32(HEX_SIDE | HEX_NATION_MASK)) | (unit->side == 1 ? u32(HEX_SIDE) : 0u)
             | (unit->nation & HEX_NATION_MASK);
  if (TerrainAt(x, y) == TERRAIN_PORT)
    cell->bits |= HEX_SUPPLY;
  DrawHexFlag(x, y);
  RedrawMapObjects();
  // 3. The first capture pays.
  if (!(cell->bits & HEX_CAPTURED_BEFORE)) {
    AddCaptureCount(0, unit->owner);
    cell->bits |= HEX_CAPTURED_BEFORE;
    const int prestige = CapturePrestige(unit, cell->bits);
    ChangePrestige(prestige, unit->owner, 0);
    gUndoState.capturedPrestige = static_cast<s16>(prestige);
  }
  // 4. A reaction hex calls the enemy's reinforcements at once.
  const u32 reaction = HEX_REACTION_SIDE0 << unit->side;
  if (cell->bits & reaction) {
    gCanUndoMove = 0;
    cell->bits &= ~reaction;
    ReleaseEnemyReinforcements(unit->side);
  }
  // 5. A received capture brings its trigger in its own message.
  DebugPrint("CaptureHex fromMessage = %d \n", fromMessage ? 1 : 0);
  if (fromMessage && !gDicePlayback)
    return true;
  // 6. The trigger reward, while the side's trigger hexes still count.
  if ((cell->bits & (HEX_TRIGGER_SIDE0 << unit->side))
      && gTurn <= gScenario.triggerEndTurn[unit->side]) {
    gCanUndoMove = 0;
    DebugPrint("try the trigger \n");
    GoodTrigger(x, y, unit, fromMessage);
  }
  return true;
}
