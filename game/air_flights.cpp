// air_flights.cpp -- the flight of a mission aircraft and the effect of its mission.
//
// The aircraft may be shot down at any step (hidden air defence, air-defence fire in a
// strike); DestroyUnit then clears gMissionAircraft, so every step after a flight asks
// MissionAircraft() again instead of keeping the pointer.
#include "game/air_flights.h"

#include <algorithm>

#include "game/air_missions.h"
#include "game/combat.h"
#include "game/combat_values.h"
#include "game/destroy_unit.h"
#include "game/dice.h"
#include "game/equipment.h"
#include "game/hex.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/placement.h"
#include "game/player.h"
#include "game/spotting.h"
#include "game/text_table.h"
#include "game/turn.h"
#include "game/unit_actions.h"
#include "game/victory.h"
#include "net/combat_messages.h"
#include "net/game_actions.h"
#include "platform/debug_log.h"
#include "shell/animation.h"
#include "shell/app_state.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "shell/message_window.h"
#include "shell/screen.h"

namespace {

constexpr int FLIGHT_MOVEMENT = 40;
constexpr int FLY_OUT_MOVEMENT = 15;
constexpr int TURN_BACK_MOVEMENT = 45;
constexpr int CORNER_INSET = 60;   // pixels inside the view's corners
constexpr int TEXT_TURNED_BACK = 512;
constexpr int TEXT_HELICOPTER_FLEES = 464;
constexpr int MESSAGE_SECONDS = 2;
constexpr int LAYER_GROUND = 0, LAYER_AIR = 1;
// Directions a strike may approach from, in the order they are tried.
constexpr int kApproachDirections[6] = {DIR_NORTH, DIR_NORTH_EAST, DIR_SOUTH_EAST,
                                        DIR_SOUTH, DIR_SOUTH_WEST, DIR_NORTH_WEST};

// The pending aircraft while it is still in play.
Unit* MissionAircraft()
{
  return gMissionAircraft != nullptr && gMissionAircraft->status != US_FREE ? gMissionAircraft : nullptr;
}

Unit* MissionAircraftOnMap()
{
  Unit* aircraft = MissionAircraft();
  return aircraft != nullptr && aircraft->status == US_ON_MAP ? aircraft : nullptr;
}

bool IsTransportType(int type)
{
  return type == MISSION_TRANSPORT || type == MISSION_DROP;
}

void SetUnitSpriteHidden(const Unit* unit, bool hidden)
{
  u32* flags = unit != nullptr ? GetMapObjectFlags(unit->mapObject) : nullptr;
  if (flags == nullptr)
    return;
  if (hidden)
    *flags |= MO_HIDDEN;
  else
    *flags = (*flags & ~MO_HIDDEN) | MO_DRAWN;
}

void ClampToInterior(int* x, int* y)
{
  *x = std::clamp(*x, 1, std::max(1, gMapWidth - 2));
  *y = std::clamp(*y, 1, std::max(1, gMapHeight - 2));
}

bool IsHexInView(int x, int y)
{
  int px = 0, py = 0;
  HexToPixel(x, y, &px, &py);
  const int sx = px - gScrollX + gViewLeft, sy = py - gScrollY + gViewTop;
  return sx >= gViewLeft + CORNER_INSET && sx <= gViewRight - CORNER_INSET && sy >= gViewTop + CORNER_INSET
         && sy <= gViewBottom - CORNER_INSET;
}

// The hexes 60 pixels inside the view's top-left and bottom-right corners, kept inside the
// map's interior: a map smaller than the view would put them beyond its edge.
void GetViewCorners(int* x0, int* y0, int* x1, int* y1)
{
  if (!ScreenToHex(gViewLeft + CORNER_INSET, gViewTop + CORNER_INSET, x0, y0))
    *x0 = *y0 = 1;
  if (!ScreenToHex(gViewRight - CORNER_INSET, gViewBottom - CORNER_INSET, x1, y1)) {
    *x1 = gMapWidth - 2;
    *y1 = gMapHeight - 2;
  }
  ClampToInterior(x0, y0);
  ClampToInterior(x1, y1);
}

// The view corner farther from (or nearer to) the hex by HexSpan; the top-left one on a tie.
void PickViewCorner(int x, int y, bool farther, int* cx, int* cy)
{
  int x0 = 1, y0 = 1, x1 = 1, y1 = 1;
  GetViewCorners(&x0, &y0, &x1, &y1);
  const int d0 = HexSpan(x0, y0, x, y), d1 = HexSpan(x1, y1, x, y);
  const bool second = farther ? d1 > d0 : d1 < d0;
  *cx = second ? x1 : x0;
  *cy = second ? y1 : y0;
}

Unit* OccupantAt(int x, int y, int layer)
{
  int player = 0, slot = 0;
  return GetMoveCellOccupant(x, y, layer, &player, &slot) ? GetUnitPtr(player, slot) : nullptr;
}

Unit* ShownUnitAt(int x, int y)
{
  u8 player = 0, slot = 0;
  return UnitAtHex(x, y, 0, 0, &player, &slot) ? GetUnitPtr(player, slot) : nullptr;
}

// What a strike of the type aims at on the hex: the ground unit for an air-defence strike,
// the shown unit for a strike.
Unit* StrikeTarget(int type, int x, int y)
{
  return type == MISSION_AD_STRIKE ? OccupantAt(x, y, LAYER_GROUND) : ShownUnitAt(x, y);
}

bool IsApproachInside(int x, int y)
{
  return x >= 2 && x <= gMapWidth - 1 && y >= 2 && y <= gMapHeight - 1;
}

// The neighbour of the target a strike attacks from: where the predicted attack leaves the
// aircraft strongest, among the neighbours inside the map's edge.
void ChooseApproach(Unit* aircraft, Unit* target, int tx, int ty, int* dx, int* dy)
{
  const s16 homeX = aircraft->x, homeY = aircraft->y;
  int choice = -1, best = 0, firstInside = -1, firstOnMap = -1;
  for (int i = 0; i < 6; ++i) {
    int nx = tx, ny = ty;
    if (!StepToNeighbour(kApproachDirections[i], &nx, &ny))
      continue;
    if (firstOnMap < 0)
      firstOnMap = i;
    if (!IsApproachInside(nx, ny))
      continue;
    if (firstInside < 0)
      firstInside = i;
    if (target == nullptr)
      continue;
    aircraft->x = static_cast<s16>(nx);
    aircraft->y = static_cast<s16>(ny);
    if (CanAttackTarget(aircraft, target, 1, true, false, false)
        && PerformAttack(aircraft, target, 1, false, true, false, false, false)
        && gCombatants[COMBAT_SLOT_ATTACKER].unit.strength > best) {
      best = gCombatants[COMBAT_SLOT_ATTACKER].unit.strength;
      choice = i;
    }
  }
  aircraft->x = homeX;
  aircraft->y = homeY;
  // No rated neighbour: the first inside the edge, else any on the map, else the hex itself.
  if (choice < 0)
    choice = firstInside >= 0 ? firstInside : firstOnMap;
  *dx = tx;
  *dy = ty;
  if (choice >= 0 && !StepToNeighbour(kApproachDirections[choice], dx, dy)) {
    *dx = tx;
    *dy = ty;
  }
}

}  // namespace

// Launch and cancel ----------------------------------------------------------------------

void LaunchAirMission(int player, int type, Unit* cargo, bool fromMessage)
{
  // 1. A transport's cargo decides between transport and drop.
  if (IsTransportType(type)) {
    if (cargo == nullptr)
      return;
    const int transport = GetUnitEquipmentOrNone(cargo).transportType;
    type = transport == TRANSPORT_NAVAL ? MISSION_TRANSPORT : transport == TRANSPORT_AIR_MOBILE ? MISSION_DROP : 0;
    if (type == 0)
      return;
  }
  // 2. The aircraft.
  gMissionAircraft = CreateMissionAircraft(player, type);
  Unit* aircraft = gMissionAircraft;
  if (aircraft == nullptr)
    return;
  // 3. A transport picks its cargo up where it stands.
  if (IsTransportType(type)) {
    gMissionCargo = cargo;
    aircraft->strength = cargo->strength;
    SetUnitSpriteHidden(cargo, true);
    if (!PlaceMissionAircraft(cargo->x, cargo->y, aircraft, 1, 0, 0)) {
      DestroyUnit(aircraft, false, true);
      gMissionAircraft = nullptr;
      SetUnitSpriteHidden(cargo, false);
      return;
    }
    if (!SetUnitActive(player, aircraft->slot, false, true)) {
      RemoveMissionAircraft();
      SetUnitSpriteHidden(cargo, false);
      SetUnitActive(player, cargo->slot, false, true);
      return;
    }
  }
  // 4. The player chooses the target.
  if (!fromMessage) {
    SetGameMode(GM_AIR_MISSION_TARGET, 1);
    RequestRedraw(1);
  }
}

void CancelAirMission()
{
  gAirMissionActive = 0;   // the hover's forecasts are over
  Unit* aircraft = MissionAircraft();
  if (aircraft != nullptr && IsTransportType(aircraft->airMissionType)) {
    const int player = aircraft->owner;
    RemoveMissionAircraft();
    if (IsUnitSlotInUse(gMissionCargo)) {
      SetUnitSpriteHidden(gMissionCargo, false);
      SetUnitActive(player, gMissionCargo->slot, false, true);
    }
    SetGameMode(GM_MAIN_MAP, 1);
  } else {
    DeselectUnit();
    DestroyUnit(aircraft, false, true);
    gMissionAircraft = nullptr;
    SetGameMode(GM_AIR_MISSION_MENU, 1);
  }
  RedrawMapObjects();
  RequestRedraw(1);
}

// The mission -----------------------------------------------------------------------------

bool DoTheAirMission(int x, int y, bool fromMessage)
{
  // 1. An aircraft and a target; the hover's forecasts are over.
  gAirMissionActive = 0;
  Unit* aircraft = MissionAircraft();
  DebugPrint("DoTheAirMission = %d \n", aircraft != nullptr ? aircraft->airMissionType : -1);
  if (aircraft == nullptr) {
    DebugPrint("ERROR : Trying to choose air mission target without air unit!\n");
    return false;
  }
  // A received target is flown as sent, so the machines stay in step, but never off the map.
  if ((!fromMessage && !IsLegalAirTarget(x, y, aircraft)) || x < 0 || y < 0 || x >= gMapWidth
      || y >= gMapHeight) {
    DebugPrint("ERROR : HEX %d,%d is not legal air mission target\n", x, y);
    return false;
  }
  const int player = aircraft->owner;
  const int type = aircraft->airMissionType;
  const int cargoSlot = IsTransportType(type) && IsUnitSlotInUse(gMissionCargo) ? gMissionCargo->slot : -1;
  // 2. It is paid for.
  UseAirMissionPoints(player, type);
  Player* owner = GetPlayerPtr(player);
  if (owner->missionsOrdered[type] > 0)
    --owner->missionsOrdered[type];
  // 3. Back to the menu while missions are ordered.
  bool ordered = false;
  for (s16 count : owner->missionsOrdered)
    ordered = ordered || count > 0;
  const int returnMode = !IsTransportType(type) && ordered ? GM_AIR_MISSION_MENU : GM_MAIN_MAP;
  SetGameMode(GM_AIR_MISSION_FLIGHT, 1);
  // 4. The flight and its effect. Flown here, the mission is one recorded action: every
  // roll of its fire, strike and rewards goes into one record, and nothing inside it sends
  // a message of its own, so that AIR_MISSION alone repeats it on the other machines.
  const u8 wasRecording = gDiceRecord, wasPlayingBack = gDicePlayback;
  if (!fromMessage) {
    ResetDiceRecord();
    gDiceRecord = 1;
    gDicePlayback = 0;
    MuteGameActions();
  }
  switch (type) {
    case MISSION_RECON:
      FlyInToTarget(x, y, fromMessage);
      DoReconMission(fromMessage);
      break;
    case MISSION_AD_STRIKE:
    case MISSION_STRIKE:
      FlyInToTarget(x, y, fromMessage);
      StrikeTargetUnit(x, y, fromMessage);
      break;
    case MISSION_AIR_COVER:
    case MISSION_PATROL:
      FlyInToTarget(x, y, fromMessage);
      if (Unit* stays = MissionAircraftOnMap()) {
        stays->flags &= ~UF_CAN_ATTACK;
        stays->flags |= UF_FIRED;
      }
      DeselectUnit();
      break;
    default:
      FlyAirTransportMissionToTarget(x, y, fromMessage);
      break;
  }
  // 5. The other machines fly it too.
  if (!fromMessage) {
    UnmuteGameActions();
    MessageDoAirMission(player, type, cargoSlot, x, y);
    gDiceRecord = wasRecording;
    gDicePlayback = wasPlayingBack;
  }
  // 6. Back where the player goes on, unless the scenario has ended.
  if (gScenarioResult != RESULT_NONE)
    return true;
  SetGameMode(returnMode, 1);
  RequestRedraw(1);
  return true;
}

bool PlaceMissionAircraft(int x, int y, Unit* aircraft, int skipCheck, int send, int spot)
{
  if (aircraft == nullptr)
    return false;
  aircraft->flags &= ~(UF_SPOT_FIRED | UF_SPOT_MOVED | UF_FIRED | UF_MOVED | UF_FINISHED | UF_EXTRA_ATTACK_USED
                       | UF_OVERRAN | UF_SET_ASIDE | UF_REACTIVE_FIRED);
  aircraft->flags |= UF_CAN_ATTACK | UF_CAN_MOVE;
  aircraft->movementLeft = FLIGHT_MOVEMENT;
  aircraft->suppression = 0;
  if (!PlaceUnit(x, y, aircraft, skipCheck, send, spot))
    return false;
  // Everybody sees a mission aircraft.
  aircraft->visibility = static_cast<u8>((aircraft->visibility & 0xF0) | 4);
  return true;
}

void RemoveMissionAircraft()
{
  Unit* aircraft = gMissionAircraft;
  gMissionAircraft = nullptr;
  if (aircraft == nullptr || aircraft->status == US_FREE)
    return;   // already shot down
  RecordCrewExperience(aircraft);
  const bool onMap = aircraft->status == US_ON_MAP;
  const int x = aircraft->x, y = aircraft->y;
  DestroyUnit(aircraft, false, true);
  if (gCurrentUnit < 0)
    RebuildOccupancy();
  if (onMap) {
    ShowOccupantSprite(x, y, LAYER_GROUND);
    ShowOccupantSprite(x, y, LAYER_AIR);
  }
}

// Flights ---------------------------------------------------------------------------------

bool FlyInToTarget(int x, int y, bool fromMessage)
{
  Unit* aircraft = MissionAircraft();
  if (aircraft == nullptr)
    return false;
  // 1. It comes in from the view corner farther from the target. A target the view does not
  // show (a computer's mission) is brought into view, so that the flight can reach it.
  if (!IsHexInView(x, y))
    CentreViewOnHex(x, y);
  int entryX = 1, entryY = 1;
  PickViewCorner(x, y, true, &entryX, &entryY);
  // 2. It appears there and becomes the acting unit.
  HideOccupantSprite(entryX, entryY, LAYER_AIR);
  if (!PlaceMissionAircraft(entryX, entryY, aircraft, 1, 0, 0)) {
    ShowOccupantSprite(entryX, entryY, LAYER_AIR);
    DestroyUnit(aircraft, false, true);
    gMissionAircraft = nullptr;
    return false;
  }
  if (!SetUnitActive(aircraft->owner, aircraft->slot, false, true)) {
    RemoveMissionAircraft();
    return false;
  }
  // 3. A strike stops beside its target.
  const int type = aircraft->airMissionType;
  int destX = x, destY = y;
  if (type == MISSION_AD_STRIKE || type == MISSION_STRIKE)
    ChooseApproach(aircraft, StrikeTarget(type, x, y), x, y, &destX, &destY);
  // 4. The flight.
  if (u32* flags = GetMapObjectFlags(aircraft->mapObject))
    *flags |= MO_NO_FOLLOW;
  FillMoveMaps(aircraft, 255, 255);
  Unit* helicopter = nullptr;
  if (type == MISSION_AIR_COVER || type == MISSION_PATROL)
    HelicopterRunAway(destX, destY, &helicopter);
  else
    HideOccupantSprite(destX, destY, LAYER_AIR);
  MoveUnitComplete(aircraft, destX, destY, false, fromMessage);
  ShowOccupantSprite(entryX, entryY, LAYER_AIR);
  if (helicopter != nullptr)
    EndHelicopterRetreat(helicopter);
  return true;
}

bool FlyOut(bool fromMessage)
{
  Unit* aircraft = MissionAircraftOnMap();
  if (aircraft == nullptr)
    return false;
  const int fromX = aircraft->x, fromY = aircraft->y;
  int exitX = 1, exitY = 1;
  PickViewCorner(fromX, fromY, false, &exitX, &exitY);
  HideOccupantSprite(exitX, exitY, LAYER_AIR);
  aircraft->movementLeft = FLY_OUT_MOVEMENT;
  aircraft->flags &= ~(UF_MOVED | UF_FINISHED);
  aircraft->flags |= UF_CAN_MOVE | UF_FLYING_OUT;
  FillMoveMaps(aircraft, 255, 255);
  MoveUnitComplete(aircraft, exitX, exitY, false, fromMessage);
  if (Unit* still = MissionAircraft())
    still->flags &= ~UF_FLYING_OUT;
  ShowOccupantSprite(exitX, exitY, LAYER_AIR);
  ShowOccupantSprite(fromX, fromY, LAYER_AIR);
  return true;
}

// Effects ---------------------------------------------------------------------------------

void DoReconMission(bool fromMessage)
{
  if (MissionAircraftOnMap() == nullptr) {
    RemoveMissionAircraft();
    return;
  }
  FireHiddenADA(true, fromMessage);
  if (Unit* aircraft = MissionAircraftOnMap()) {
    const int strength = aircraft->strength;
    const int radius = strength >= 7 && strength <= 10 ? 4 : strength >= 4 ? 3 : strength >= 1 ? 2 : 0;
    MarkSpotArea(radius, aircraft->x, aircraft->y, aircraft->side, SPOT_KIND_AIR_RECON, nullptr, 0);
    gReconSpotting = 1;
    UpdateVisibilityAll(0);
    UpdateVisibilityAll(1);
    gReconSpotting = 0;
    FlyOut(fromMessage);
  }
  RemoveMissionAircraft();
}

void StrikeTargetUnit(int x, int y, bool fromMessage)
{
  if (Unit* aircraft = MissionAircraftOnMap()) {
    Unit* target = StrikeTarget(aircraft->airMissionType, x, y);
    if (target != nullptr && target->side != aircraft->side && IsPlayerInGame(target->owner)) {
      const int range = HexDistance(aircraft->x, aircraft->y, target->x, target->y);
      PerformAttack(aircraft, target, range, false, false, true, !fromMessage, fromMessage);
    }
    FlyOut(fromMessage);
  }
  RemoveMissionAircraft();
  DeselectUnit();
}

void FlyAirTransportMissionToTarget(int x, int y, bool fromMessage)
{
  Unit* aircraft = MissionAircraftOnMap();
  Unit* cargo = gMissionCargo;
  if (aircraft == nullptr || !IsUnitSlotInUse(cargo)) {
    RemoveMissionAircraft();
    return;
  }
  // 1. The flight out with the cargo aboard.
  const int startX = aircraft->x, startY = aircraft->y;
  FillMoveMaps(aircraft, 255, 255);
  DebugPrint("FlyAirTransportMissionToTarget fromMessageYN = %d \n", fromMessage ? 1 : 0);
  MoveUnitComplete(aircraft, x, y, false, fromMessage);
  aircraft = MissionAircraftOnMap();
  if (aircraft == nullptr) {
    // Shot down: the cargo went with it (or, should it live, shows again where it stood).
    RemoveMissionAircraft();
    SetUnitSpriteHidden(cargo, false);
    DeselectUnit();
    return;
  }
  // 2. Air defence turned it back: the cargo comes down where it started.
  const bool turnedBack = (aircraft->flags & UF_TURNED_BACK) != 0;
  if (turnedBack) {
    ShowTimedMessage(TextOf(TEXT_GUI, TEXT_TURNED_BACK), MESSAGE_SECONDS, 1);
    HideOccupantSprite(startX, startY, LAYER_AIR);
    aircraft->movementLeft = TURN_BACK_MOVEMENT;
    aircraft->flags &= ~(UF_MOVED | UF_FINISHED);
    aircraft->flags |= UF_CAN_MOVE;
    FillMoveMaps(aircraft, 255, 255);
    MoveUnitComplete(aircraft, startX, startY, false, fromMessage);
    aircraft = MissionAircraftOnMap();
    if (aircraft == nullptr) {
      RemoveMissionAircraft();
      SetUnitSpriteHidden(cargo, false);
      DeselectUnit();
      return;
    }
  }
  // 3. The aircraft leaves; its losses are the cargo's.
  const int strength = aircraft->strength;
  const int landX = aircraft->x, landY = aircraft->y;
  RemoveMissionAircraft();
  // 4. The cargo comes down.
  if (cargo->status == US_ON_MAP) {
    cargo->x = static_cast<s16>(landX);
    cargo->y = static_cast<s16>(landY);
    cargo->strength = static_cast<u8>(strength);
    cargo->flags |= UF_FINISHED;
    const bool arrivedInfantry = !turnedBack && GetCurrentClass(cargo) == CLASS_INFANTRY;
    if (!arrivedInfantry) {
      cargo->flags &= ~(UF_CAN_ATTACK | UF_CAN_MOVE);
      cargo->flags |= UF_FIRED;
    }
    if (MoveCell* cell = GetMoveCell(landX, landY))
      cell->ground = {cargo->owner, static_cast<u8>(cargo->slot)};
    int px = 0, py = 0;
    HexToPixel(landX, landY, &px, &py);
    s16 ox = 0, oy = 0, facing = 0;
    GetMapObjectPosition(cargo->mapObject, &ox, &oy, &facing);
    SetMapObjectPosition(cargo->mapObject, px, py, facing);
    SetUnitSpriteHidden(cargo, false);
    if (cargo->pathSlot < MOVE_TRACKS)
      gUnitPathLength[cargo->pathSlot] = 0;
    EndUnitAction(cargo, !arrivedInfantry, fromMessage);
    if (arrivedInfantry && cargo->status == US_ON_MAP) {
      // Dropped infantry looks around and may still move this turn.
      MarkSpotArea(GetSpottingRange(cargo, false), landX, landY, cargo->side, SPOT_KIND_UNIT, nullptr, cargo->level);
      UpdateVisibilityAll(0);
      UpdateVisibilityAll(1);
      cargo->flags &= ~(UF_MOVED | UF_FINISHED);
      cargo->flags |= UF_CAN_MOVE;
      FillMoveMaps(cargo, 255, 255);
    }
  }
  // 5. The cargo is the active unit; the flight cannot be undone.
  gCanUndoMove = 0;
  RebuildOccupancy();
  if (cargo->status == US_ON_MAP)
    SetUnitActive(cargo->owner, cargo->slot, false, true);
}

// Helicopters -----------------------------------------------------------------------------

bool HelicopterRunAway(int x, int y, Unit** helicopter)
{
  *helicopter = nullptr;
  Unit* aircraft = MissionAircraft();
  if (aircraft == nullptr || (aircraft->airMissionType != MISSION_AIR_COVER && aircraft->airMissionType != MISSION_PATROL))
    return false;
  Unit* air = OccupantAt(x, y, LAYER_AIR);
  if (air == nullptr || air == aircraft)
    return false;
  if (air->side == aircraft->side || GetCurrentClass(air) != CLASS_HELICOPTER) {
    DebugPrint("ERROR in helicopter run away!\n");
    return false;
  }
  if (u32* flags = GetMapObjectFlags(air->mapObject))
    *flags |= MO_ALWAYS_SHOWN;
  air->flags |= UF_FLEEING;
  air->flags &= ~(UF_MOVED | UF_FINISHED);
  air->flags |= UF_CAN_MOVE;
  FillMoveMaps(air, 255, 255);
  int cornerX = 1, cornerY = 1;
  FindMapCornerHex(air, &cornerX, &cornerY);
  const int fromX = air->x, fromY = air->y;
  if (MoveUnit(air->owner, air->slot, cornerX, cornerY, false, true, false)) {
    ShowTimedMessage(TextOf(TEXT_GUI, TEXT_HELICOPTER_FLEES), MESSAGE_SECONDS, 1);
    AttachAnimObject(air->mapObject, 0);
  } else {
    DebugPrint("ERROR : Failed to move helicopter from %d,%d to %d,%d \n", fromX, fromY, cornerX, cornerY);
  }
  FillMoveMaps(aircraft, 255, 255);
  *helicopter = air;
  return true;
}

void EndHelicopterRetreat(Unit* helicopter)
{
  if (!IsUnitSlotInUse(helicopter))
    return;
  DetachAnimObject(helicopter->mapObject);
  helicopter->flags &= ~UF_FLEEING;
  if (u32* flags = GetMapObjectFlags(helicopter->mapObject))
    *flags &= ~MO_ALWAYS_SHOWN;
  helicopter->status = US_RESERVE;
  // The move map must not show it over its corner any more.
  if (Unit* active = GetUnitPtr(gCurrentPlayer, gCurrentUnit); active != nullptr && active->status == US_ON_MAP)
    FillMoveMaps(active, 255, 255);
  else
    RebuildOccupancy();
  RedrawMapObjects();
}
