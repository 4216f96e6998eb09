// combat_losses.cpp -- the d20 fire of one side, losses, retreat, surrender and experience.
//
// Works on gCombatants. Dice are rolled only in a real combat, so a prediction leaves the
// dice state alone.
#include "game/air_missions.h"
#include "game/combat_losses.h"

#include <algorithm>
#include <cstdio>

#include "game/campaign_progress.h"
#include "game/combat.h"
#include "game/combat_values.h"
#include "game/destroy_unit.h"
#include "game/dice.h"
#include "game/dossier.h"
#include "game/equipment.h"
#include "game/hex.h"
#include "game/hex_capture.h"
#include "game/leaders.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/spotting.h"
#include "game/text_table.h"
#include "game/unit_actions.h"
#include "game/unit_values.h"
#include "game/weather.h"
#include "shell/animation.h"
#include "shell/map_objects.h"
#include "shell/text_draw.h"

// Turns the slots' final combat values into losses and carries them through to destruction,
// retreat and experience. A round of fire adds kills and suppression to the target's slot, and
// strength stays untouched until ApplyCombatLosses spends them, so two rounds resolved before that
// call are simultaneous. RetreatOrSurrender judges the effective strength that is left and
// therefore has to follow the losses. Experience and losses change the working copies, while a
// retreat or destruction also reaches the unit table.
constexpr int EXPERIENCE_MAX = 65535;
constexpr int LEVEL_MAX = 6;
constexpr int TEXT_AREA_ATTACKER = 1;
constexpr int TEXT_AREA_DEFENDER = 3;

// Retreat directions tried in order: column 0 when the coin gives 0, column 1 when it gives 1.
static const u8 gRetreatOffsets[8][2] = {
  {0, 0}, {7, 1}, {1, 7}, {6, 2}, {2, 6}, {3, 5}, {5, 3}, {4, 4},
};

// A missing text becomes an empty string, because the results are passed to %s.
static const char* GuiText(int index)
{
  const char* text = TextOf(2, index);
  return text != nullptr ? text : "";
}

// Compares the table record behind the slot: the working copy has another address and would not
// match gMissionAircraft.
static bool IsMissionAircraft(int slot)
{
  const Unit* source = GetCombatantSource(slot);
  return source != nullptr && source == gMissionAircraft;
}

// Fire -------------------------------------------------------------------------------

// Kills and suppression points of the real dice.
static void RollShots(int shots, int diff, int* kills, int* points)
{
  for (int i = 0; i < shots; ++i) {
    const int roll = RollDice(1, 20);
    // A natural 1 or 20 ignores the difference, so even hopeless odds keep one face of the die
    // that can hit and overwhelming odds keep one that can miss. With diff 3, a roll of 9 counts
    // as 12, but a roll of 1 stays 1.
    const int result = (roll == 1 || roll == 20) ? roll : roll + diff;
    if (result >= DICE_KILL_THRESHOLD) {
      ++*kills;
      // Points are half suppressions: a kill adds one and a suppressing hit two.
      // ResolveCombatRound halves the sum, so 3 kills and 2 suppressing hits give 7 points and 3
      // suppression.
      ++*points;
    } else if (result >= DICE_SUPPRESS_THRESHOLD) {
      *points += 2;
    }
  }
}

// Pays more for a dangerous, well protected target. Example: target attack 8, defence 9, effective
// strength 10 against firer attack 10, defence 10 gives 4 * 10 / 10 + 5 = 9 per kill; 3 kills make
// 27, which is 13 after halving, or 5 for a tactical bomber. The first term is dropped for a
// reactive firer or a target that could not shoot back.
static int ExperienceForKills(const Combatant& f, const Combatant& t, int firerSlot, int kills)
{
  int x = 0;
  if (t.finalAttack != 0 && firerSlot != COMBAT_SLOT_REACTIVE)
    x = std::max(1, t.finalAttack + 6 - f.finalDefence) * t.effectiveStrength / 10;
  x += std::max(1, t.finalDefence + 6 - f.finalAttack);
  // The worth of one kill is capped at 15 before the kills multiply it.
  int j = std::min(x, 15) * kills;
  if (j != 0) {
    j = GetCurrentClass(&f.unit) == CLASS_TAC_BOMBER ? j / 5 : j / 2;
    // Integer division could turn a small reward into 0, so a kill is worth at least 1 point.
    j = std::max(j, 1);
  }
  return j;
}

void ResolveCombatRound(int firerSlot, int targetSlot, int range, bool groundFire, bool predict)
{
  if (static_cast<unsigned>(firerSlot) >= COMBATANT_SLOTS || static_cast<unsigned>(targetSlot) >= COMBATANT_SLOTS)
    return;
  Combatant& f = gCombatants[firerSlot];
  Combatant& t = gCombatants[targetSlot];
  // 1. Nothing to fire with.
  if (f.finalAttack == 0)
    return;
  // Attack 0 means the firer may not fire at this target, and ComputeCombatValues keeps bonuses
  // from raising it. GetShots adds the other way to end here, an effective strength of 0. Both
  // exits come before ammunition is spent or the firer is revealed.
  const int shots = GetShots(firerSlot, targetSlot, range, groundFire);
  if (shots == 0)
    return;
  // 2. Firing shows the firer.
  if (!predict) {
    if (gLimitedAmmo)
      UseAmmo(&f.unit);
    // Ammunition, flag and visibility are set on the working copy, so the table record gets them
    // when the slot is written back.
    f.unit.flags |= UF_SPOT_FIRED;
    UpdateUnitVisibility(&f.unit);
    CentreViewOnObject(t.unit.mapObject, 0);
  }
  // 3.-5. The expectation or the dice.
  const int diff = GetValueDifference(firerSlot, targetSlot);
  int kills = 0;
  int points = 0;
  if (predict) {
    PredictLosses(DICE_KILL_THRESHOLD, diff, shots, &kills, &points);
  } else {
    // An aircraft and a ground unit can stand on one hex. The target's sprite is hidden while the
    // firer turns and shoots, and is shown again before the dice are rolled.
    const bool shareHex = f.unit.x == t.unit.x && f.unit.y == t.unit.y;
    const int targetLayer = t.kind == COMBATANT_AIR ? 1 : 0;
    if (shareHex)
      HideOccupantSprite(t.unit.x, t.unit.y, targetLayer);
    RotateUnitToFace(&f.unit, &t.unit);
    AnimateFiring(f.unit.mapObject);
    if (shareHex)
      ShowOccupantSprite(t.unit.x, t.unit.y, targetLayer);
    RollShots(shots, diff, &kills, &points);
    // The cap favours the defending side in both directions: the attacker loses no more than the
    // forecast and its target no less. With 3 kills expected, 5 rolled against the attacker become
    // 3, and 1 rolled against the defender becomes 3.
    if (gCapLossesToExpectation) {
      int expectedKills = 0;
      int expectedPoints = 0;
      PredictLosses(DICE_KILL_THRESHOLD, diff, shots, &expectedKills, &expectedPoints);
      if (targetSlot == COMBAT_SLOT_ATTACKER) {
        kills = std::min(kills, expectedKills);
        points = std::min(points, expectedPoints);
      } else {
        kills = std::max(kills, expectedKills);
        points = std::max(points, expectedPoints);
      }
    }
  }
  // 6. Recon units slip away: half their kills become suppression.
  if (targetSlot == COMBAT_SLOT_DEFENDER && groundFire && GetCurrentClass(&t.unit) == CLASS_RECON) {
    // Of 5 kills, 2 are converted and 3 stay. Each converted kill adds 2 points, so it returns as
    // one full suppression. The forecast goes through this step too.
    const int converted = kills / 2;
    kills -= converted;
    points += 2 * converted;
  }
  // 7. Never more kills than the target has strength.
  kills = std::clamp(kills, 0, std::max(0, t.followedStrength - t.killsReceived));
  // Credits the victory to the round that brings the kills up to the full strength. The test for
  // kills above 0 keeps a later round against an already dead target from crediting it again.
  if (!predict && kills > 0 && t.killsReceived + kills == t.followedStrength)
    UpdateDossier(&f.unit, &t.unit);
  t.killsReceived = static_cast<u8>(t.killsReceived + kills);
  // 8. Suppression.
  int suppression = points / 2;
  // The leader's bonus rounds down: 3 suppression become 4, and 1 stays 1.
  if (HasLeaderAbility(&f.unit, LEADER_MORE_SUPPRESSION))
    suppression = suppression * 3 / 2;
  // Saturates because the field is a byte. The sum may exceed the target's strength here;
  // ApplyCombatLosses trims it.
  t.suppressionReceived = static_cast<u8>(std::min(255, t.suppressionReceived + suppression));
  // 9. Experience.
  if (!predict && kills > 0) {
    // Uses the target's effective strength from before this round's losses, which have not been
    // applied yet. The target learns from its losses too, at 2 points per kill.
    const int gained = ExperienceForKills(f, t, firerSlot, kills);
    GainExperience(gained, &f.unit);
    GainExperience(2 * kills, &t.unit);
  }
}

// Losses -----------------------------------------------------------------------------

void ShowCombatResult(int slot, int kills, int suppression)
{
  const int area = slot == COMBAT_SLOT_DEFENDER ? TEXT_AREA_DEFENDER : TEXT_AREA_ATTACKER;
  ClearTextArea(area);
  PrintInArea(area, "%s=%d, %s=%d", GuiText(222), kills, GuiText(221), suppression);
}

// A lost mission aircraft takes its cargo and leaves its crew's experience behind.
static void DestroyMissionAircraft(int slot)
{
  const Unit& aircraft = gCombatants[slot].unit;
  // For these two mission types the cargo is destroyed first, while the aircraft still exists.
  if ((aircraft.airMissionType == 2 || aircraft.airMissionType == 3) && gMissionCargo != nullptr)
    DestroyUnit(gMissionCargo, false, true);
  // Takes the working copy, which holds the experience gained in this combat, and does so before
  // the slot is marked free.
  RecordCrewExperience(&aircraft);
  DestroyCombatant(slot, false);
}

int ApplyCombatLosses(int slot, bool predict, bool keepSuppression)
{
  if (static_cast<unsigned>(slot) >= COMBATANT_SLOTS)
    return 0;
  Combatant& c = gCombatants[slot];
  Unit& unit = c.unit;
  // 1. Never more losses than strength.
  int kills = c.killsReceived;
  int suppression = c.suppressionReceived;
  const int strength = unit.strength;
  // Kills take precedence and suppression fills what is left: strength 10 with 4 kills and 8
  // suppression keeps the 4 kills and cuts suppression to 6.
  if (strength < kills + suppression) {
    if (strength < kills) {
      kills = strength;
      suppression = 0;
    } else {
      suppression = strength - kills;
    }
  }
  // 2.-3. Strength; a defender may keep its suppression.
  c.effectiveStrength = static_cast<u8>(c.effectiveStrength - std::min<int>(c.effectiveStrength, kills + suppression));
  unit.strength = static_cast<u8>(unit.strength - kills);
  c.followedStrength = static_cast<u8>(std::max(0, c.followedStrength - kills));
  // Stored in the unit itself, so LoadCombatant takes it off the effective strength in the next
  // combat. Suppression of the other slots lasts only as long as the slot's contents.
  if (keepSuppression && slot == COMBAT_SLOT_DEFENDER)
    unit.suppression = static_cast<u8>(std::min(255, unit.suppression + suppression));
  // 4. Bookkeeping of a real combat.
  const bool missionAircraft = IsMissionAircraft(slot);
  if (!predict) {
    // The mission type is an index into aircraftLost, hence the range check. Each strength point
    // lost counts, not just the loss of the whole unit.
    Player* owner = GetPlayerPtr(unit.owner);
    if (missionAircraft && owner != nullptr && unit.airMissionType < PLAYER_MISSION_TYPES)
      owner->aircraftLost[unit.airMissionType] = static_cast<s16>(owner->aircraftLost[unit.airMissionType] + kills);
    ShowCombatResult(slot, kills, suppression);
  }
  // 5. The received losses are spent; a unit without strength is gone.
  c.killsReceived = 0;
  // Without this reset a second call on the slot would subtract the same losses again.
  c.suppressionReceived = 0;
  if (!predict && unit.strength == 0 && unit.status != US_FREE) {
    if (missionAircraft)
      DestroyMissionAircraft(slot);
    else
      DestroyCombatant(slot, true);
  }
  return unit.strength;
}

// Reads the followed strength and not the unit's status, so it also answers for a prediction,
// where no unit is freed, and after a surrender, which zeroes this value.
bool IsCombatantDestroyed(int slot)
{
  return static_cast<unsigned>(slot) < COMBATANT_SLOTS && gCombatants[slot].followedStrength == 0;
}

// Retreat ----------------------------------------------------------------------------

static bool IsUnitOfLayerAt(int x, int y, int layer)
{
  // Searches the unit table, so the layer follows from each unit's current equipment. A unit on
  // the other layer does not occupy the hex.
  for (int p = 0; p < MAX_PLAYERS; ++p)
    for (int s = 0; s < MAX_UNITS; ++s) {
      const Unit& u = gUnitTable[p][s];
      if (u.status != US_ON_MAP || u.x != x || u.y != y)
        continue;
      const Equipment* e = GetEquipmentPtr(u.currentEquipment);
      const int unitLayer = e != nullptr && e->medium == MEDIUM_AIR ? 1 : 0;
      if (unitLayer == layer)
        return true;
    }
  return false;
}

// Offset 0 continues the line from attacker to loser, and later rows turn further away from it
// until offset 4 points back at the attacker. With coin 1 the order is 0, 1, 7, 2, 6, 5, 3, 4. The
// outputs are written only on success.
bool FindRetreatHex(const Unit* loser, const Unit* attacker, int* outX, int* outY)
{
  if (loser == nullptr || attacker == nullptr)
    return false;
  const Equipment* e = GetEquipmentPtr(loser->currentEquipment);
  if (e == nullptr)
    return false;
  // One coin serves the whole search, so the number of dice used does not depend on how many hexes
  // are tried.
  const int coin = RollDice(1, 2) - 1;
  const int base = DirectionTo(attacker->x, attacker->y, loser->x, loser->y);
  const int layer = e->equipClass == CLASS_HELICOPTER ? 1 : 0;
  const int moveMode = e->moveMode < MOVE_COST_MODES ? e->moveMode : 0;
  const int ground = gGroundCondition ? 1 : 0;
  for (const auto& offsets : gRetreatOffsets) {
    const int direction = (base + offsets[coin & 1]) % DIR_COUNT;
    // East and west are no neighbours on this hex grid, though DirectionTo can yield them as a
    // base.
    if (direction == DIR_EAST || direction == DIR_WEST)
      continue;
    int x = loser->x;
    int y = loser->y;
    if (!StepToNeighbour(direction, &x, &y))
      continue;   // off the map: the partial step is never read
    // Keeps the outermost ring free of retreats: on a map 40 wide, x may be 1 to 38.
    if (x <= 0 || y <= 0 || x >= gMapWidth - 1 || y >= gMapHeight - 1)
      continue;
    if (IsUnitOfLayerAt(x, y, layer))
      continue;
    const int terrain = TerrainAt(x, y);
    if (gMoveCostTable[terrain][moveMode][ground] == MOVE_COST_IMPASSABLE)
      continue;
    *outX = x;
    *outY = y;
    return true;
  }
  return false;
}

static bool IsCombatantGround(int slot)
{
  return gCombatants[slot].kind == COMBATANT_GROUND;
}

// The dossier entry is made while the loser's data is still intact. Zeroing the followed strength
// makes IsCombatantDestroyed true for whoever asks afterwards.
static int Surrender(int attackerSlot, int loserSlot)
{
  UpdateDossier(&gCombatants[attackerSlot].unit, &gCombatants[loserSlot].unit);
  gCombatants[loserSlot].followedStrength = 0;
  gCombatants[loserSlot].effectiveStrength = 0;
  DestroyCombatant(loserSlot, true);
  ClearTextArea(TEXT_AREA_DEFENDER);
  PrintInArea(TEXT_AREA_DEFENDER, "%s", GuiText(215));
  return RETREAT_SURRENDERED;
}

// The losses must have been applied first. When forced is set, the class, entrenchment and
// mobility tests are skipped and only a missing retreat hex leads to surrender.
int RetreatOrSurrender(int attackerSlot, int loserSlot, bool closeCombat, bool forced, bool fromMessage)
{
  if (static_cast<unsigned>(attackerSlot) >= COMBATANT_SLOTS || static_cast<unsigned>(loserSlot) >= COMBATANT_SLOTS)
    return RETREAT_NONE;
  Combatant& loser = gCombatants[loserSlot];
  // 1. Gone already, or a leader that never falls back.
  if (IsCombatantDestroyed(loserSlot) || loser.unit.status == US_FREE
      || HasLeaderAbility(&loser.unit, LEADER_NO_RETREAT))
    return RETREAT_NONE;
  // 2. Only a broken ground unit, beaten by a ground attacker that can force it.
  if (!forced) {
    // Broken means that kills and suppression together used up the effective strength: a unit with
    // 6 strength left, all of it suppressed, must give way.
    if (loser.effectiveStrength > 0)
      return RETREAT_NONE;
    const int attackerOwnClass = GetOwnEquipmentClass(&gCombatants[attackerSlot].unit);
    if (attackerOwnClass == CLASS_FORT || attackerOwnClass == CLASS_TAC_BOMBER
        || attackerOwnClass == CLASS_ARTILLERY || attackerOwnClass >= CLASS_UBOAT)
      return RETREAT_NONE;
    if (!IsCombatantGround(attackerSlot) || !IsCombatantGround(loserSlot))
      return RETREAT_NONE;
    // Entrenched units hold their hex unless the fight was at close quarters.
    if (!closeCombat && loser.unit.entrenchment > 0)
      return RETREAT_NONE;
    const Equipment* e = GetCombatantEquipment(loserSlot);
    // A fort or a unit that cannot move has nowhere to go, so it surrenders without a search.
    if (e->equipClass == CLASS_FORT || e->move == 0)
      return Surrender(attackerSlot, loserSlot);
  }
  // 3. Fall back, or give up.
  int x = 0;
  int y = 0;
  if (!FindRetreatHex(&loser.unit, &gCombatants[attackerSlot].unit, &x, &y))
    return Surrender(attackerSlot, loserSlot);
  Unit* source = GetCombatantSource(loserSlot);
  WriteBackCombatant(loserSlot);   // the move and the capture act on the table record
  AnimateRetreat(source, x, y);
  CaptureHex(source, fromMessage);
  // Brings the new position into the working copy. Otherwise the write-back at the end of the
  // combat would put the unit back on its old hex.
  ReloadCombatantFromSource(loserSlot);
  return RETREAT_DONE;
}

// Experience -------------------------------------------------------------------------

void GainExperience(int amount, Unit* unit)
{
  if (unit == nullptr || amount <= 0)
    return;
  unit->experience = static_cast<u16>(std::min(EXPERIENCE_MAX, unit->experience + amount));
  // A large gain can raise several levels, each handled in turn: level 2 with 290 + 120 = 410
  // experience passes 300 and 400 and stops at level 4.
  while (unit->level < LEVEL_MAX && unit->experience >= (unit->level + 1) * 100) {
    ++unit->level;
    // A level already announced raises the unit again but gives no second record or leader chance.
    if (unit->level <= unit->levelAnnounced)
      continue;
    // The campaign's record is indexed by level - 1 (levels 1-6).
    if (gCampaignActive && unit->owner == 0 && !(unit->flags & UF_SCENARIO))
      RecordCampaignLevelUp(unit->slot, unit->level);
    CreateLeader(unit, 0, 1);
    unit->levelAnnounced = unit->level;
  }
}
