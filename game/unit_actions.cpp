// unit_actions.cpp -- the finished move, the end of an action, undo, retreat moves,
// mounts, and embarking and disembarking.
//
// Owns gUndoState, the disembark list and the move-animation loop. Reads and rebuilds the
// move map; changes the unit, the scenario cell it captures and the transport pools of
// the scenario's player records.
#include "game/dossier.h"
#include "game/screen_hooks.h"
#include "game/unit_actions.h"

#include <cstring>

#include "game/combat.h"
#include "game/combat_values.h"
#include "game/dice.h"
#include "game/equipment.h"
#include "game/hex.h"
#include "game/hex_capture.h"
#include "game/leaders.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/spotting.h"
#include "game/unit_values.h"
#include "game/victory.h"
#include "game/weather.h"
#include "net/unit_messages.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "shell/app_state.h"
#include "shell/animation.h"
#include "shell/game_mode.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "shell/modal_loop.h"
#include "shell/screen.h"
#include "shell/timed_wait.h"

UndoState gUndoState = {};
DisembarkHex gDisembarkHexes[MAX_DISEMBARK_HEXES];
u8 gDisembarkHexCount = 0;

constexpr int ABILITY_MOVE_AGAIN = 24;
constexpr int ABILITY_REACTION_FIRE = 31;
constexpr int RETREAT_STEP_MS = 15;
constexpr int NEIGHBOUR_DIRS[6] = {0, 1, 3, 4, 5, 7};

static bool IsOnMap(int x, int y)
{
  return x >= 0 && y >= 0 && x < gMapWidth && y < gMapHeight && x < MAP_MAX_WIDTH
      && y < MAP_MAX_HEIGHT;
}

static bool IsActiveUnit(const Unit* unit)
{
  return unit != nullptr && unit->owner == gCurrentPlayer && unit->slot == gCurrentUnit;
}

static Unit* GetActiveUnit()
{
  Unit* unit = GetUnitPtr(gCurrentPlayer, gCurrentUnit);
  return unit != nullptr && unit->status == US_ON_MAP ? unit : nullptr;
}

// Rebuilds the move map of the active unit, if any.
static void RefreshActiveMoveMap()
{
  if (Unit* active = GetActiveUnit())
    FillMoveMaps(active, 255, 255);
}

// Undo ------------------------------------------------------------------------------

void SaveUndoState(Unit* unit)
{
  if (!IsActiveUnit(unit))
    return;
  std::memset(&gUndoState, 0, sizeof gUndoState);
  GetMapObjectPosition(unit->mapObject, &gUndoState.objectX, &gUndoState.objectY,
                       &gUndoState.objectFacing);
  gUndoState.currentEquipment = unit->currentEquipment;
  gUndoState.equipment[0] = unit->ownEquipment;
  gUndoState.equipment[1] = unit->transportEquipment;
  gUndoState.x = unit->x;
  gUndoState.y = unit->y;
  gUndoState.movementLeft = unit->movementLeft;
  gUndoState.entrenchment = unit->entrenchment;
  gUndoState.entrenchPoints = unit->entrenchPoints;
  gUndoState.flags = unit->flags;
}

bool CheckUndoState(const Unit* unit, const UndoState* state)
{
  bool ok = unit != nullptr && state != nullptr;
  if (ok) {
    const u16 own = state->equipment[0], transport = state->equipment[1];
    ok = own != 0 && own < gEquipmentCount && transport < gEquipmentCount
        && (state->currentEquipment == own || (transport != 0 && state->currentEquipment == transport))
        && IsOnMap(state->x, state->y)
        && (!state->captured
            || (IsOnMap(state->capturedX, state->capturedY) && IsScenarioHexCellValid(state->capturedCell)));
  }
  if (!ok)
    DebugPrint("ERROR : CheckUndoState refused the state of unit[%d][%d] \n",
               unit != nullptr ? unit->owner : -1, unit != nullptr ? unit->slot : -1);
  return ok;
}

bool RestoreUndoState(Unit* unit)
{
  if (!CheckUndoState(unit, &gUndoState))
    return false;
  // 1. The unit as it was.
  RestoreAllObjectBackgrounds();
  unit->x = gUndoState.x;
  unit->y = gUndoState.y;
  unit->entrenchment = gUndoState.entrenchment;
  unit->entrenchPoints = gUndoState.entrenchPoints;
  unit->flags = gUndoState.flags;
  unit->ownEquipment = gUndoState.equipment[0];
  unit->transportEquipment = gUndoState.equipment[1];
  unit->movementLeft = gUndoState.movementLeft;
  unit->currentEquipment = gUndoState.currentEquipment;
  SetMapObjectPosition(unit->mapObject, gUndoState.objectX, gUndoState.objectY,
                       gUndoState.objectFacing);
  // 2. The hex it took, and what the capture paid.
  if (gUndoState.captured) {
    if (!(gUndoState.capturedCell.bits & HEX_CAPTURED_BEFORE))
      AddCaptureCount(1, gCurrentPlayer);
    *ScenarioCellPtr(gUndoState.capturedX, gUndoState.capturedY) = gUndoState.capturedCell;
    ChangePrestige(gUndoState.capturedPrestige, gCurrentPlayer, 1);
  }
  return true;
}

void AbortMove(Unit* unit, bool fromMessage)
{
  if (!RestoreUndoState(unit))
    return;
  CentreViewOnObject(unit->mapObject, 0);
  FillMoveMaps(unit, 255, 255);
  if (gUndoState.captured) {
    RestoreAllObjectBackgrounds();
    DrawHexFlag(gUndoState.capturedX, gUndoState.capturedY);
    DrawMapObjects(1, 1);
    gUndoState.captured = 0;
  } else {
    RedrawMapObjects();
  }
  if (!fromMessage)
    MessageAbortMove(unit->owner, unit->slot);
  RequestRedraw(0);
  gCanUndoMove = 0;
}

// Moves ----------------------------------------------------------------------------

bool IsUnitVisible(const Unit* unit)
{
  if (unit == nullptr)
    return false;
  return unit->side == gViewSide || (unit->visibility & 0x0F) > 1 || !gFogOfWar;
}

// Plays the unit's track (the move animation); true when a map click cut it short.
static bool PlayMoveTrack(Unit* unit)
{
  return AnimateUnitMove(unit) != 0;
}

bool MoveUnitComplete(Unit* unit, int x, int y, bool send, bool fromMessage)
{
  if (unit == nullptr)
    return false;
  // 1. A local move is not part of a recorded action, except an air mission's flight: its
  // rolls all go into the mission's one record.
  if (!fromMessage && gGameMode != GM_AIR_MISSION_FLIGHT)
    gDiceRecord = gDicePlayback = 0;
  // 2. Nothing to do.
  if (unit->x == x && unit->y == y)
    return true;
  // 3. Only the current player's unit becomes the active one: the undo state and move
  // map belong to (gCurrentPlayer, gCurrentUnit).
  if (unit->owner != gCurrentPlayer) {
    DebugPrint("ERROR : MoveUnitComplete for unit[%d][%d] out of turn \n", unit->owner, unit->slot);
    return false;
  }
  gCurrentUnit = unit->slot;
  SaveUndoState(unit);
  gCanUndoMove = 1;
  // 4. The move itself.
  if (!MoveUnit(unit->owner, unit->slot, x, y, false, true, fromMessage))
    return false;
  // 5.-6. The animation.
  const int object = unit->mapObject;
  const bool attached = !IsObjectAnimating(object);
  if (attached)
    AttachAnimObject(object, 0);
  const bool cut = PlayMoveTrack(unit);
  // 7. The other machines follow.
  if (send)
    MessageMoveUnit(unit->owner, unit->slot, x, y);
  // 8. The end of the action.
  EndUnitAction(unit, true, fromMessage);
  // 9. A cut track must not resume at a later tick.
  if (cut)
    ClearMoveTrack(FindTrackOfObject(object));
  // 10. Destroyed by an ambush or hidden air defence: only the animating entry goes.
  if (attached)
    DetachAnimObject(object);
  if (unit->status != US_ON_MAP)
    return false;
  RequestRedraw(0);
  RefreshActiveMoveMap();
  RedrawMapObjects();
  if (!fromMessage)
    ReactionFireOnMove(GetActiveUnit());
  return true;
}

bool MoveUnitNoShow(Unit* unit, int x, int y, bool fromMessage)
{
  if (unit == nullptr) {
    DebugPrint("ERROR : pUnit is null in move unit \n");
    return false;
  }
  if (unit->x == x && unit->y == y) {
    DebugPrint("ERROR : pUnit is already there \n");
    return true;
  }
  if (unit->owner != gCurrentPlayer) {
    DebugPrint("ERROR : MoveUnitNoShow for unit[%d][%d] out of turn \n", unit->owner, unit->slot);
    return false;
  }
  gCurrentUnit = unit->slot;
  const int object = unit->mapObject;
  const bool attached = !IsObjectAnimating(object);
  if (attached)
    AttachAnimObject(object, 0);
  SaveUndoState(unit);
  gCanUndoMove = 1;
  const int startX = unit->x, startY = unit->y;
  MoveUnit(unit->owner, unit->slot, x, y, false, true, fromMessage);
  const bool moved = unit->x != startX || unit->y != startY;
  if (moved)
    EndUnitAction(unit, true, fromMessage);
  // Not shown: the sprite is at once where the unit went, and no track waits to be played,
  // or ten such moves would leave no track for the next.
  if (unit->status == US_ON_MAP) {
    int px = 0, py = 0;
    HexToPixel(unit->x, unit->y, &px, &py);
    SetMapObjectPosition(object, px, py, unit->facing);
  }
  ClearMoveTrack(FindTrackOfObject(object));
  if (attached)
    DetachAnimObject(object);
  if (!moved) {
    DebugPrint("ERROR : MoveUnit function failed already there \n");
    return false;
  }
  return true;
}

void AnimateRetreat(Unit* unit, int x, int y)
{
  if (unit == nullptr)
    return;
  const int object = unit->mapObject;
  const bool attached = !IsObjectAnimating(object);
  if (attached)
    AttachAnimObject(object, 0);
  MoveUnit(unit->owner, unit->slot, x, y, true, true, false);
  DebugPrint("set in retreat \n");
  gAnimating = 1;
  for (;;) {
    const int result = StepMoveTracks();
    gAnimating = static_cast<u8>(result);
    if (result == 0)
      break;
    WaitMs(RETREAT_STEP_MS, 1);
    gFrameTime = plat::TimeMs();
  }
  gAnimating = 0;
  unit->entrenchment = 0;
  unit->entrenchPoints = 0;
  if (attached)
    DetachAnimObject(object);
  if (GetActiveUnit() != nullptr) {
    RefreshActiveMoveMap();
    RedrawMapObjects();
    RequestRedraw(0);
  }
}

// Movement left at the end of the path: what the move map holds at its last hex. Only a
// map built from the path's start (the unit's own), and a hex it reaches, count; anything
// else leaves nothing (not 255).
static int MovementAtPathEnd(const Unit* unit)
{
  if (unit->pathSlot >= MOVE_TRACKS)
    return 0;
  const PathStep* path = gUnitPaths[unit->pathSlot];
  const int length = gUnitPathLength[unit->pathSlot];
  if (length < 0 || length >= PATH_STEPS || path[0].x != unit->x || path[0].y != unit->y)
    return 0;
  const MoveCell* start = GetMoveCell(path[length].x, path[length].y);
  const MoveCell* cell = GetMoveCell(unit->x, unit->y);
  if (start == nullptr || start->backDir != MOVE_DIR_START || cell == nullptr
      || cell->state == MC_IMPASSABLE || (cell->state & MC_UNREACHED))
    return 0;
  return cell->state & 0xFF;
}

// Step 2 of EndUnitAction: what a move leaves the unit.
static void EndMove(Unit* unit)
{
  // 1. Fresh marks; the screen changes.
  unit->flags &= ~(UF_DRAW_SPECIAL | UF_OVERRAN);
  RequestRedraw(0);
  // 2. It sees along its path.
  MarkSpottingAlongPath(unit);
  // 3. What it revealed cannot be taken back.
  gCanUndoMove = UpdateVisibilityAll(unit->side) ? 0 : 1;
  UpdateVisibilityAll(unit->side == 0 ? 1 : 0);
  UpdateUnitVisibility(unit);
  // 4. Movement left; recon units and leaders with the ability may move on.
  const int m = MovementAtPathEnd(unit);
  const bool mayMoveOn = GetUnitEquipmentOrNone(unit).equipClass == CLASS_RECON
      || HasLeaderAbility(unit, ABILITY_MOVE_AGAIN);
  unit->movementLeft = static_cast<u8>(m >= 2 ? m - 1 : 0);
  if (m >= 2 && mayMoveOn) {
    if (!(unit->flags & UF_FINISHED))
      unit->flags |= UF_CAN_MOVE;
  } else {
    unit->flags |= UF_MOVED | UF_SPOT_MOVED;
    unit->flags &= ~(UF_SPOT_FIRED | UF_CAN_MOVE);
  }
}

// Step 3 of EndUnitAction: a unit that overran its defender may act again.
static void EndOverrun(Unit* unit)
{
  if (unit->movementLeft > 0) {
    unit->flags &= ~UF_MOVED;
    unit->flags |= UF_CAN_MOVE;
  } else {
    unit->flags |= UF_MOVED;
    unit->flags &= ~UF_CAN_MOVE;
  }
  unit->flags &= ~(UF_FINISHED | UF_FIRED);
  if (unit->ammo > 0 || !gLimitedAmmo)
    unit->flags |= UF_CAN_ATTACK;
  else
    unit->flags &= ~UF_CAN_ATTACK;
  SaveUndoState(unit);
}

// Step 7 of EndUnitAction: the hidden enemy the move ran into fires first. Applied from a
// message it is the played-back part of an air mission.
static void RunAmbush(Unit* unit, bool fromMessage)
{
  Unit* enemy = GetUnitPtr(gSurpriseContact.player, gSurpriseContact.slot);
  if (enemy == nullptr || enemy->status != US_ON_MAP
      || !CanAttackTarget(enemy, unit, 0, true, true, false))
    return;
  RotateUnitsToFace(enemy, unit);
  if (!PerformAttack(unit, enemy, 0, true, false, true, !fromMessage, fromMessage))
    return;
  gCanUndoMove = 0;
  RefreshMainButtons();
  RefreshActiveMoveMap();
}

void EndUnitAction(Unit* unit, bool moved, bool fromMessage)
{
  if (unit == nullptr)
    return;
  // 1. The map objects; the deployment list no longer holds it.
  RedrawMapObjects();
  unit->flags &= ~UF_IN_DEPLOY_LIST;
  // 2. The move's spotting, visibility and movement.
  if (moved)
    EndMove(unit);
  // 3. An overrun leaves it free to act.
  if (!moved && (unit->flags & UF_OVERRAN))
    EndOverrun(unit);
  // 4. Having fired and moved in this action, it is done.
  if ((unit->flags & UF_FIRED) && (unit->flags & UF_MOVED) && !(gUndoState.flags & UF_FIRED)) {
    unit->flags |= UF_FINISHED;
    unit->flags &= ~UF_CAN_ATTACK;
    gCanUndoMove = 0;
  }
  // 5. A unit that moved does not move again.
  if (unit->flags & UF_MOVED)
    unit->flags &= ~UF_CAN_MOVE;
  FillMoveMaps(unit, 255, 255);
  ResetMainStatusLine();
  // 6. The hex it ends in; a decided scenario ends here.
  if (CaptureHex(unit, fromMessage)) {
    gCanUndoMove = 0;
    if (CheckVictory() != RESULT_NONE) {
      EndScenario();
      return;
    }
  }
  // 7. Ambush: only the machine that made the move runs it; the others receive the attack,
  // or play it back within an air mission.
  if (gSurpriseContact.flag && (!fromMessage || gDicePlayback) && unit->status == US_ON_MAP)
    RunAmbush(unit, fromMessage);
  // 8. Hidden air defence fires at an aircraft whose move it cut.
  if (GetActiveUnit() != nullptr && gHiddenADAContact && (!fromMessage || gDicePlayback))
    FireHiddenADA(false, fromMessage);
  // 9. Done.
  RefreshMainButtons();
  RedrawMapObjects();
  gSurpriseContact = {0, 0, 0};
  gHiddenADAContact = 0;
}

void ReactionFireOnMove(Unit* unit)
{
  if (unit == nullptr || unit->status != US_ON_MAP || GetUnitEquipmentOrNone(unit).equipClass > CLASS_AIR_DEFENSE)
    return;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (gPlayerTable[p].side == unit->side)
      continue;
    for (int slot = 0; slot < MAX_UNITS && unit->status == US_ON_MAP; ++slot) {
      Unit* enemy = &gUnitTable[p][slot];
      if (enemy->status != US_ON_MAP || (enemy->flags & UF_REACTIVE_FIRED)
          || !HasLeaderAbility(enemy, ABILITY_REACTION_FIRE))
        continue;
      const int distance = HexDistance(unit->x, unit->y, enemy->x, enemy->y);
      if (distance > 1 || !CanAttackTarget(enemy, unit, distance, true, true, false))
        continue;
      RotateUnitsToFace(enemy, unit);
      if (!PerformAttack(unit, enemy, 0, true, false, true, true, false))
        continue;
      enemy->flags |= UF_REACTIVE_FIRED;
      RefreshMainButtons();
      RefreshActiveMoveMap();
      RequestRedraw(0);
    }
  }
}

// Mounts -----------------------------------------------------------------------------

static int SlotEquipment(const Unit* unit, int slot)
{
  return slot == 0 ? unit->ownEquipment : unit->transportEquipment;
}

void ChangeMount(Unit* unit, int equipmentSlot, bool send)
{
  if (unit == nullptr || (equipmentSlot != 0 && equipmentSlot != 1))
    return;
  const int id = SlotEquipment(unit, equipmentSlot);
  if (id == 0 || GetEquipmentPtr(id) == nullptr)
    return;
  if (send)
    MessageChangeMount(unit, equipmentSlot, id);
  unit->currentEquipment = static_cast<u16>(id);
  ResetMovement(unit);
  SetUnitObjectShape(unit->mapObject, GetEquipmentOrNone(id).iconShape);
}

// True when the own equipment of the unit may enter the hex's terrain.
static bool CanOwnEquipmentEnter(const Unit* unit, int x, int y)
{
  const int mode = GetEquipmentOrNone(unit->ownEquipment).moveMode;
  const int terrain = TerrainAt(x, y);
  return mode < MOVE_COST_MODES
      && gMoveCostTable[terrain][mode][gGroundCondition != 0 ? 1 : 0] != MOVE_COST_IMPASSABLE;
}

// A unit on the map of the given layer (true: air) stands on (x, y), other than unit.
static bool HasUnitOfLayerAt(int x, int y, bool air, const Unit* except)
{
  for (int p = 0; p < MAX_PLAYERS; ++p)
    for (int slot = 0; slot < MAX_UNITS; ++slot) {
      const Unit& other = gUnitTable[p][slot];
      if (other.status == US_ON_MAP && other.x == x && other.y == y && &other != except
          && (GetUnitEquipmentOrNone(&other).medium == MEDIUM_AIR) == air)
        return true;
    }
  return false;
}

// The nation's transport for the terrain: air on an Airfield, sea elsewhere; 0 for none.
static int NationTransport(const Unit* unit, bool air)
{
  if (unit->nation >= MAX_EQUIP_NATIONS)
    return 0;
  const int id = air ? gAirTransByNation[unit->nation] : gSeaTransByNation[unit->nation];
  return id > 0 && id < gEquipmentCount ? id : 0;
}

static bool CanEmbarkHere(const Unit* unit)
{
  const ScenarioPlayer* pool = unit->owner < MAX_PLAYERS ? &gScenario.players[unit->owner] : nullptr;
  if (pool == nullptr)
    return false;
  const int transportType = GetEquipmentOrNone(unit->ownEquipment).transportType;
  switch (TerrainAt(unit->x, unit->y)) {
  case TERRAIN_AIRFIELD:
    return pool->airTransports > 0 && IsAirfieldOwnedBySide(unit->x, unit->y, unit->owner)
        && (transportType == TRANSPORT_AIR_MOBILE || transportType == TRANSPORT_AIRBORNE)
        && !HasUnitOfLayerAt(unit->x, unit->y, true, unit) && NationTransport(unit, true) != 0;
  case TERRAIN_PORT:
    return pool->seaTransports > 0 && transportType != TRANSPORT_NONE
        && NationTransport(unit, false) != 0;
  default:
    return false;
  }
}

bool CanChangeMount(const Unit* unit, int equipmentSlot)
{
  // 1. Nothing to change.
  if (unit == nullptr || equipmentSlot < 0 || equipmentSlot > 1)
    return false;
  if (unit->currentEquipment == SlotEquipment(unit, equipmentSlot))
    return true;
  // 2. Not after moving or finishing.
  if (unit->flags & (UF_MOVED | UF_FINISHED))
    return false;
  if (equipmentSlot == 0 && unit->ownEquipment == 0)
    return false;
  // 3. Embarking.
  if (equipmentSlot == 1)
    return CanEmbarkHere(unit);
  // 4. Leaving an air or sea transport needs a hex to leave on; others stay mounted.
  if (GetEquipmentSlot(unit) == 1) {
    const int c = GetUnitEquipmentOrNone(unit).equipClass;
    return (c == CLASS_AIRTRANS || c == CLASS_SEA_TRANS) && FindDisembarkHexes(unit);
  }
  // 5. Otherwise where the own equipment can stand.
  return CanOwnEquipmentEnter(unit, unit->x, unit->y);
}

static void ClearDisembarkHexes()
{
  std::memset(gDisembarkHexes, 0xFF, sizeof gDisembarkHexes);
  gDisembarkHexCount = 0;
}

static void AddDisembarkHex(int x, int y)
{
  if (gDisembarkHexCount < MAX_DISEMBARK_HEXES)
    gDisembarkHexes[gDisembarkHexCount++] = {static_cast<s16>(x), static_cast<s16>(y)};
}

static bool IsOuterEdge(int x, int y)
{
  return x == 0 || y == 0 || x == gMapWidth - 1 || y == gMapHeight - 1;
}

// A hex the unit's own equipment can stand on, inside the map's edge, with no ground unit.
static bool IsLandingHex(const Unit* unit, int x, int y)
{
  return CanOwnEquipmentEnter(unit, x, y) && !IsOuterEdge(x, y)
      && !HasUnitOfLayerAt(x, y, false, unit);
}

bool FindDisembarkHexes(const Unit* unit)
{
  ClearDisembarkHexes();
  if (unit == nullptr || GetEquipmentSlot(unit) != 1)
    return false;
  const bool airTransport = GetUnitEquipmentOrNone(unit).equipClass == CLASS_AIRTRANS;
  const bool airborne = GetEquipmentOrNone(unit->ownEquipment).transportType == TRANSPORT_AIRBORNE;
  if (!airTransport || airborne) {
    for (int dir : NEIGHBOUR_DIRS) {
      int x = unit->x, y = unit->y;
      if (StepToNeighbour(dir, &x, &y) && IsLandingHex(unit, x, y))
        AddDisembarkHex(x, y);
    }
    if (IsLandingHex(unit, unit->x, unit->y))
      AddDisembarkHex(unit->x, unit->y);
  } else if (TerrainAt(unit->x, unit->y) == TERRAIN_AIRFIELD
             && !HasUnitOfLayerAt(unit->x, unit->y, false, unit)) {
    // Air-mobile troops land only on an airfield.
    AddDisembarkHex(unit->x, unit->y);
  }
  return gDisembarkHexCount > 0;
}

static bool IsListedDisembarkHex(int x, int y)
{
  for (int i = 0; i < gDisembarkHexCount; ++i)
    if (gDisembarkHexes[i].x == x && gDisembarkHexes[i].y == y)
      return true;
  return false;
}

void DisembarkUnit(Unit* unit, int x, int y, bool fromMessage)
{
  // A hex from a message is trusted only when this machine lists it too.
  if (unit == nullptr || unit->owner >= MAX_PLAYERS || !FindDisembarkHexes(unit)
      || !IsListedDisembarkHex(x, y)) {
    DebugPrint("ERROR : DisembarkUnit refused %d,%d \n", x, y);
    return;
  }
  // 1. The other machines follow.
  if (!fromMessage)
    MessageDisembark(unit, x, y);
  // 2. The transport goes back to the pool and leaves its hex.
  const Equipment& transport = GetUnitEquipmentOrNone(unit);
  ScenarioPlayer& pool = gScenario.players[unit->owner];
  u8& count = transport.equipClass == CLASS_SEA_TRANS ? pool.seaTransports : pool.airTransports;
  if (count < 255)
    ++count;
  if (MoveCell* old = GetMoveCell(unit->x, unit->y)) {
    MoveOccupant& occupant = transport.medium == MEDIUM_AIR ? old->air : old->ground;
    occupant = {OCCUPANT_NONE, OCCUPANT_NONE};
  }
  // 3. On the hex, on foot, finished.
  unit->x = static_cast<s16>(x);
  unit->y = static_cast<s16>(y);
  unit->flags |= UF_FINISHED;
  unit->flags &= ~UF_CAN_ATTACK;
  gMoveMap[y][x].ground = {unit->owner, static_cast<u8>(unit->slot)};
  unit->transportEquipment = 0;
  unit->currentEquipment = unit->ownEquipment;
  // 4. Its sprite follows; the action ends.
  int px = 0, py = 0;
  HexToPixel(x, y, &px, &py);
  SetMapObjectPosition(unit->mapObject, px, py, unit->facing);
  EndUnitAction(unit, true, fromMessage);
  RebuildOccupancy();
}

bool EmbarkUnit(Unit* unit, bool fromMessage)
{
  // Already aboard: a second transport would leave the pool for nothing.
  if (unit == nullptr || GetEquipmentSlot(unit) == 1 || !CanChangeMount(unit, 1))
    return false;
  ScenarioPlayer& pool = gScenario.players[unit->owner];
  if (TerrainAt(unit->x, unit->y) == TERRAIN_AIRFIELD) {
    unit->transportEquipment = static_cast<u16>(NationTransport(unit, true));
    --pool.airTransports;
  } else {
    unit->transportEquipment = static_cast<u16>(NationTransport(unit, false));
    --pool.seaTransports;
  }
  if (!fromMessage)
    MessageEmbark(unit);
  unit->currentEquipment = unit->transportEquipment;
  ResetMovement(unit);
  return true;
}
