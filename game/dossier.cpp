// dossier.cpp -- the four dossier records.
#include "game/dossier.h"

#include <cstdio>
#include <cstring>

#include "game/air_missions.h"
#include "game/equipment.h"
#include "platform/debug_log.h"

Dossier gDossiers[MAX_PLAYERS];

void ClearDossiers()
{
  std::memset(gDossiers, 0, sizeof gDossiers);
}

void SetDossierLeaderName(int player, const char* name)
{
  if (static_cast<unsigned>(player) >= MAX_PLAYERS || name == nullptr)
    return;
  std::snprintf(gDossiers[player].commanderName, DOSSIER_NAME_SIZE, "%.49s", name);
}

int GetDossierCategory(int equipClass)
{
  switch (equipClass) {
    case CLASS_AIR_DEFENSE: return 0;
    case CLASS_ANTITANK: return 1;
    case CLASS_ARTILLERY: return 2;
    case CLASS_INFANTRY: return 3;
    case CLASS_RECON: return 4;
    case CLASS_TANK: return 5;
    case CLASS_FIGHTER:
    case CLASS_HELICOPTER: return 6;
    case CLASS_TAC_BOMBER: return 7;
    default: return -1;
  }
}

// One kill of the destroyed unit's own category; false (logged) when it has none.
static bool CountDossierKill(Unit* killer, const Unit* destroyed)
{
  const int category = GetDossierCategory(GetOwnEquipmentClass(destroyed));
  if (category < 0) {
    DebugPrint("dossier error 3 \n");
    return false;
  }
  ++gDossiers[killer->owner].kills[category];
  ++gDossiers[destroyed->owner].losses[category];
  if (killer->kills[category] < 255)
    ++killer->kills[category];
  return true;
}

void UpdateDossier(Unit* killer, const Unit* destroyed)
{
  DebugPrint("update dossier begin \n");
  if (killer == nullptr || destroyed == nullptr) {
    DebugPrint("dossier error 1 \n");
    return;
  }
  // Four dossiers: owner 4 is as far out of range as 5.
  if (killer->owner >= MAX_PLAYERS || destroyed->owner >= MAX_PLAYERS) {
    DebugPrint("dossier error 2 \n");
    return;
  }
  // 1. An aircraft carrying a unit counts first; its cargo is lost with it.
  const Equipment& current = GetUnitEquipmentOrNone(destroyed);
  if (current.equipClass == CLASS_TAC_BOMBER
      && (destroyed->airMissionType == MISSION_TRANSPORT || destroyed->airMissionType == MISSION_DROP)) {
    if (!CountDossierKill(killer, destroyed))
      return;
    destroyed = gMissionCargo;
    if (destroyed == nullptr || destroyed->owner >= MAX_PLAYERS)
      return;   // an empty aircraft: nothing more was lost
  }
  // 2. The destroyed unit itself.
  if (CountDossierKill(killer, destroyed))
    DebugPrint("update dossier end \n");
}

void AddCaptureCount(int kind, int player)
{
  if (static_cast<unsigned>(player) >= MAX_PLAYERS)
    return;
  s32& captures = gDossiers[player].scenarioCaptures;
  if (kind == 0)
    ++captures;
  else if (kind == 1 && captures > 0)
    --captures;
}

int GetScenarioCaptures(int player)
{
  if (static_cast<unsigned>(player) >= MAX_PLAYERS)
    return 0;
  return gDossiers[player].scenarioCaptures;
}
