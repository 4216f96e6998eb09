// combat.cpp -- the attack sequence: overrun, reactive fire, the exchange, counter-battery
// fire, retreat and advance; hidden air defence; the combat-table dump.
//
// Owns gCombatInProgress and the prediction globals. A real combat writes its working
// copies back at its end; destruction, retreat and advance update the copy and the table
// alike, so the copy-back never undoes them. A prediction rolls no dice and leaves the dice
// modes, the unit table and every other table as they were.
#include "game/air_missions.h"
#include "game/combat.h"

#include <algorithm>
#include <cstring>

#include "game/combat_losses.h"
#include "game/combat_values.h"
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
#include "game/victory.h"
#include "net/combat_messages.h"
#include "platform/debug_log.h"
#include "shell/animation.h"
#include "shell/map_objects.h"
#include "shell/shutdown.h"
#include "shell/text_draw.h"
#include "shell/timed_wait.h"

// Resolves one attack between two units, either as a forecast or for real. PerformAttack sets the
// dice modes and the combat flag, and RunAttack then loads both units into gCombatants and runs
// overrun, reactive fire, the exchange, counter-battery fire and retreat on those working copies.
// FinishRealCombat ends a real attack by sending the message, writing the copies back and checking
// for victory. The reactive slot is shared by all supporting firers in turn, so a firer's changes
// must be written back before the next one is loaded. FireHiddenADA is a second entry point that
// shoots at the active aircraft through the same slots.
u8 gCombatInProgress = 0;
// Set only around the forecast inside TryOverrun. It lets that forecast run while a real combat is
// in progress, and makes IsReactiveCandidate count units that the fog hides.
u8 gOverrunCheck = 0;
// Set for each attack from the attacker's leader. A forecast puts the old value back, and
// FireHiddenADA clears it for the length of its own fire.
u8 gCapLossesToExpectation = 0;
// Written only by a forecast that reaches PrepareExchange; after a forecast that ended earlier it
// still holds the previous answer.
u8 gPredictedDefenderEntrenched = 0;

constexpr int TEXT_AREA_HEADLINE = 1;
constexpr int TEXT_AREA_NAMES = 3;

namespace {
// The two dice modes travel as a pair because recording and playback are switched together and
// must be restored together.
struct DiceModes {
  u8 record;
  u8 playback;
};
// Besides who rolls first, the order decides whether the first side's hits are applied before the
// other side rolls, as the first two orders do and AtOnce does not.
enum class FiringOrder { AttackerFirst, DefenderFirst, AtOnce };
}

static DiceModes SaveDiceModes()
{
  return {gDiceRecord, gDicePlayback};
}

static void RestoreDiceModes(DiceModes modes)
{
  gDiceRecord = modes.record;
  gDicePlayback = modes.playback;
}

// A missing text becomes an empty string, because the result goes straight to a "%s".
static const char* Text(int slot, int index)
{
  const char* text = TextOf(slot, index);
  return text != nullptr ? text : "";
}

// With ammunition limits switched off, a unit at zero still counts as supplied.
static bool HasAmmo(const Unit* unit)
{
  return unit->ammo > 0 || !gLimitedAmmo;
}

// The level sits in the low four bits and is only ever raised; the high four are kept. With level
// 3, 0x21 becomes 0x23, while 0x24 stays as it is.
static void RaiseVisibility(Unit* unit, int level)
{
  if ((unit->visibility & 0x0F) < level)
    unit->visibility = static_cast<u8>((unit->visibility & 0xF0) | level);
}

// The name the viewer may see: the equipment's while fog hides who it is.
static const char* SeenName(const Unit* unit)
{
  // Under fog the unit's own name needs level 4 or more. Firing raises a unit to 3 only, so a shot
  // alone does not give its name away.
  if (gFogOfWar && (unit->visibility & 0x0F) <= 3)
    return GetEquipmentName(unit);
  return GetUnitName(unit);
}

// Only the defender's name passes through the fog test; the attacker is named outright.
static void ShowHeadline(int slot, int index, const Unit* attacker, const Unit* defender)
{
  ClearTextArea(TEXT_AREA_HEADLINE);
  ClearTextArea(TEXT_AREA_NAMES);
  PrintInArea(TEXT_AREA_HEADLINE, "%s", Text(slot, index));
  PrintInArea(TEXT_AREA_NAMES, "%s %s", SeenName(defender), GetUnitName(attacker));
}

static void ShowStepText(int slot, int index)
{
  ClearTextArea(TEXT_AREA_HEADLINE);
  PrintInArea(TEXT_AREA_HEADLINE, "%s", Text(slot, index));
}

// Marking the attacker ---------------------------------------------------------------

static void MarkAttackerFired(bool predict)
{
  // Works on the attacker's copy, so the flags reach the unit table only with the write-back. A
  // forecast must leave them alone.
  if (predict)
    return;
  Unit& a = gCombatants[COMBAT_SLOT_ATTACKER].unit;
  // The first attack under this leader only spends the extra attack and leaves UF_CAN_ATTACK set.
  // The next one finds UF_EXTRA_ATTACK_USED and falls through to the normal marking.
  if (HasLeaderAbility(&a, LEADER_EXTRA_ATTACK) && !(a.flags & UF_EXTRA_ATTACK_USED)) {
    a.flags |= UF_EXTRA_ATTACK_USED;   // it may act once more
    gCanUndoMove = 0;
    SaveUndoState(GetCombatantSource(COMBAT_SLOT_ATTACKER));
    return;
  }
  // Attacking ends the right to attack but not the right to move. Only a unit that had already
  // moved is finished for good.
  a.flags |= UF_SPOT_FIRED | UF_FIRED;
  a.flags &= ~UF_CAN_ATTACK;
  if (a.flags & UF_MOVED) {
    a.flags |= UF_FINISHED;
    a.flags &= ~UF_CAN_MOVE;
  }
}

static bool AttackerKnockedOut(bool predict)
{
  // Looks at effective strength, so an attacker that still has strength points can be knocked out
  // too. The exchange, which normally marks the attack as spent, is then skipped, so it is marked
  // here.
  if (gCombatants[COMBAT_SLOT_ATTACKER].effectiveStrength != 0)
    return false;
  MarkAttackerFired(predict);
  return true;
}

// Reactive fire ---------------------------------------------------------------------

// A unit of the defender's side that may join: on the map, in the game, not the defender,
// not hidden from a forecast, with ammunition.
static bool IsReactiveCandidate(const Unit* u, int seenLevel, bool predict)
{
  const Unit& a = gCombatants[COMBAT_SLOT_ATTACKER].unit;
  const Unit& d = gCombatants[COMBAT_SLOT_DEFENDER].unit;
  // Any player in the game who is not on the attacker's side may support, not just the defender's
  // owner.
  if (u->status != US_ON_MAP || !IsPlayerInGame(u->owner) || u->side == a.side)
    return false;
  // The defender does its own shooting in the exchange and would otherwise fire twice.
  if (IsSameUnit(u, &d))
    return false;
  // Real fire and the overrun check use hidden units as well, so an overrun is not granted on the
  // strength of what the viewer happens to see.
  if ((u->visibility & 0x0F) < seenLevel && predict && gFogOfWar && !gOverrunCheck)
    return false;   // a hidden unit takes no part in a forecast
  return HasAmmo(u);
}

// Slot 2 fires at the attacker. True when it had an attack.
static bool FireReactive(Unit* u, int range, bool fist, bool predict, bool markReacted)
{
  // Each firer replaces the previous one in the reactive slot. A false return means no round was
  // rolled and the unit keeps its reaction.
  if (!LoadCombatant(COMBAT_SLOT_REACTIVE, u))
    return false;
  if (!ComputeCombatValues(COMBAT_SLOT_REACTIVE, COMBAT_SLOT_ATTACKER, range, true, false, fist, !predict))
    return false;
  if (gCombatants[COMBAT_SLOT_REACTIVE].finalAttack == 0)
    return false;
  const bool ground = IsGroundFire(&gCombatants[COMBAT_SLOT_REACTIVE].unit,
                                   &gCombatants[COMBAT_SLOT_ATTACKER].unit, true, false);
  ResolveCombatRound(COMBAT_SLOT_REACTIVE, COMBAT_SLOT_ATTACKER, range, ground, predict);
  // The copy goes back at once, since loading the next firer would discard the raised visibility
  // and the reaction flag. Air cover and air defence pass markReacted as false, so firing does not
  // use up their reaction.
  if (!predict) {
    Unit& firer = gCombatants[COMBAT_SLOT_REACTIVE].unit;
    RaiseVisibility(&firer, 3);
    if (markReacted)
      firer.flags |= UF_REACTIVE_FIRED;
    WriteBackCombatant(COMBAT_SLOT_REACTIVE);
  }
  return true;
}

// The attacker takes a step's losses at once.
static void ApplyStepLosses(bool predict, int textSlot, int textIndex)
{
  // Air cover and air defence call this once, after all their units have fired, so the hits of
  // several firers are applied together. The losses count in a forecast too; only the text and the
  // pause are left out.
  ApplyCombatLosses(COMBAT_SLOT_ATTACKER, predict, false);
  if (!predict) {
    ShowStepText(textSlot, textIndex);
    WaitSeconds(1, 0);
  }
}

// Depends on the order of the class constants: every class up to CLASS_TRUCK passes.
static bool IsGroundAttackerClass(const Combatant& c)
{
  return c.kind == COMBATANT_GROUND && GetCurrentClass(&c.unit) <= CLASS_TRUCK;
}

// Aircraft on an air cover mission protect the defender from ground fire. They must be exactly one
// hex from the defender; their distance to the attacker plays no part.
static bool AirCoverFire(bool predict, bool reactive)
{
  const Unit& a = gCombatants[COMBAT_SLOT_ATTACKER].unit;
  const Unit& d = gCombatants[COMBAT_SLOT_DEFENDER].unit;
  if (!IsGroundFire(&a, &d, reactive, true))
    return false;
  const bool fist = HasAttachment(&d, ATTACH_FIST);
  bool fired = false;
  for (int p = 0; p < MAX_PLAYERS; ++p)
    for (int s = 0; s < MAX_UNITS; ++s) {
      Unit* u = &gUnitTable[p][s];
      if (!IsReactiveCandidate(u, 2, predict) || u->airMissionType != MISSION_AIR_COVER)
        continue;
      const int equipClass = GetCurrentClass(u);
      // An aircraft whose suppression has reached its strength has nothing left to fire with, for
      // example strength 5 with suppression 5.
      if (equipClass < CLASS_FIGHTER || equipClass > CLASS_AIRTRANS || u->suppression >= u->strength)
        continue;
      if (HexDistance(u->x, u->y, d.x, d.y) != 1)
        continue;
      // The |= calls FireReactive for every match, where || would stop after the first success.
      fired |= FireReactive(u, 1, fist, predict, false);
    }
  if (fired)
    ApplyStepLosses(predict, 2, 209);
  return fired;
}

static bool AirDefenceFire(bool predict)
{
  // Protects ground and naval defenders only; when both sides fly, this step is skipped.
  if (gCombatants[COMBAT_SLOT_ATTACKER].kind != COMBATANT_AIR
      || gCombatants[COMBAT_SLOT_DEFENDER].kind == COMBATANT_AIR)
    return false;
  bool fired = false;
  for (int p = 0; p < MAX_PLAYERS; ++p)
    for (int s = 0; s < MAX_UNITS; ++s) {
      Unit* u = &gUnitTable[p][s];
      if (!IsReactiveCandidate(u, 3, predict))
        continue;
      const Unit& a = gCombatants[COMBAT_SLOT_ATTACKER].unit;
      const int distance = HexDistance(u->x, u->y, a.x, a.y);
      const int equipClass = GetCurrentClass(u);
      // Flak reaches the attacker's hex and the hexes next to it whatever its listed range, while
      // air defence goes by its own range. At distance 2 flak is out, and an air defence unit of
      // range 3 fires.
      const bool inReach = (equipClass == CLASS_FLAK && distance <= 1)
          || (equipClass == CLASS_AIR_DEFENSE && GetUnitRange(u) >= distance);
      if (!inReach || !LoadCombatant(COMBAT_SLOT_REACTIVE, u))
        continue;
      // A trial computation made to learn the attacker's finalAttack against this firer, which
      // decides whether it may shoot. FireReactive then loads the unit and computes the values
      // again for the real round.
      if (!ComputeCombatValues(COMBAT_SLOT_REACTIVE, COMBAT_SLOT_ATTACKER, distance, true, false, false, !predict))
        continue;
      // Only those the aircraft cannot hit back.
      if (gCombatants[COMBAT_SLOT_ATTACKER].finalAttack != 0)
        continue;
      fired |= FireReactive(u, distance, false, predict, false);
    }
  if (fired)
    ApplyStepLosses(predict, 2, 210);
  return fired;
}

// The nearest artillery of the defender's side that reaches the attacker (ties: the
// first, or with laterWins the last); null for none.
static Unit* FindReactingArtillery(bool predict, bool laterWins, bool mlrsAgain)
{
  // Scans the whole table and measures from the attacker's copy. The starting bestDistance of 0 is
  // harmless, because the first match is taken while best is still null.
  const Unit& a = gCombatants[COMBAT_SLOT_ATTACKER].unit;
  Unit* best = nullptr;
  int bestDistance = 0;
  for (int p = 0; p < MAX_PLAYERS; ++p)
    for (int s = 0; s < MAX_UNITS; ++s) {
      Unit* u = &gUnitTable[p][s];
      if (!IsReactiveCandidate(u, 3, predict) || GetCurrentClass(u) != CLASS_ARTILLERY)
        continue;
      // A gun that has already reacted is passed over unless its leader allows another reaction
      // or, in counter-battery fire only, its equipment is flagged EQUIP_MLRS.
      const bool again = HasLeaderAbility(u, LEADER_REACT_AGAIN)
          || (mlrsAgain && (GetEquipmentPtr(u->currentEquipment)->flags & EQUIP_MLRS));
      if ((u->flags & UF_REACTIVE_FIRED) && !again)
        continue;
      const int distance = HexDistance(u->x, u->y, a.x, a.y);
      if (GetUnitRange(u) < distance)
        continue;
      // With guns at distances 3, 2 and 2, the second is chosen normally and the third when
      // laterWins is set.
      if (best == nullptr || distance < bestDistance || (laterWins && distance == bestDistance)) {
        best = u;
        bestDistance = distance;
      }
    }
  return best;
}

// Answers a ground attack on an adjacent ground unit with one gun. If the chosen gun turns out to
// have no attack, no other is tried.
static bool DefensiveArtilleryFire(bool predict, bool close)
{
  const Combatant& ca = gCombatants[COMBAT_SLOT_ATTACKER];
  const Combatant& cd = gCombatants[COMBAT_SLOT_DEFENDER];
  if (!IsGroundAttackerClass(ca) || cd.kind != COMBATANT_GROUND)
    return false;
  if (HexDistance(ca.unit.x, ca.unit.y, cd.unit.x, cd.unit.y) != 1)
    return false;
  // The leader's protection holds in close combat only.
  if (close && HasLeaderAbility(&ca.unit, LEADER_NO_DEFENSIVE_ARTILLERY))
    return false;
  Unit* artillery = FindReactingArtillery(predict, false, false);
  if (artillery == nullptr)
    return false;
  const int toAttacker = HexDistance(artillery->x, artillery->y, ca.unit.x, ca.unit.y);
  const int toDefender = HexDistance(artillery->x, artillery->y, cd.unit.x, cd.unit.y);
  if (!FireReactive(artillery, toDefender, HasAttachment(&cd.unit, ATTACH_FIST), predict, true))
    return false;
  // The text depends on how near the gun stands to the attacker, not to the defender.
  ApplyStepLosses(predict, 2, toAttacker <= 1 ? 211 : 212);
  return true;
}

// One unit with a support leader may fire, and it must stand next to both the attacker and the
// defender.
static bool SupportFire(bool predict)
{
  const Combatant& ca = gCombatants[COMBAT_SLOT_ATTACKER];
  const Combatant& cd = gCombatants[COMBAT_SLOT_DEFENDER];
  if (!IsGroundAttackerClass(ca) || cd.kind != COMBATANT_GROUND)
    return false;
  for (int p = 0; p < MAX_PLAYERS; ++p)
    for (int s = 0; s < MAX_UNITS; ++s) {
      Unit* u = &gUnitTable[p][s];
      if (!IsReactiveCandidate(u, 3, predict) || !HasLeaderAbility(u, LEADER_SUPPORT)
          || (u->flags & UF_REACTIVE_FIRED))
        continue;
      if (HexDistance(u->x, u->y, ca.unit.x, ca.unit.y) != 1 || HexDistance(u->x, u->y, cd.unit.x, cd.unit.y) != 1)
        continue;
      // The first unit that qualifies in table order settles the step: if it cannot fire, the
      // search ends without trying another.
      if (!FireReactive(u, 1, false, predict, true))
        return false;
      ApplyStepLosses(predict, 2, 213);
      return true;
    }
  return false;
}

// Only an artillery attacker draws this fire. It runs after the exchange, when the attacker may
// already be gone, hence the US_FREE test.
static bool CounterBatteryFire(bool predict)
{
  const Unit& a = gCombatants[COMBAT_SLOT_ATTACKER].unit;
  if (a.status == US_FREE || GetCurrentClass(&a) != CLASS_ARTILLERY
      || HasLeaderAbility(&a, LEADER_NO_COUNTER_BATTERY))
    return false;
  // Ties go to the last gun found, and EQUIP_MLRS guns may fire though they have reacted before.
  // One may therefore answer here after it has already given defensive fire in the same attack.
  Unit* artillery = FindReactingArtillery(predict, true, true);
  if (artillery == nullptr || !FireReactive(artillery, 2, false, predict, true))
    return false;
  ApplyStepLosses(predict, 4, 30);
  return true;
}

// Reactive fire in its order; true when the attacker was knocked out.
static bool RunReactiveFire(bool predict, bool reactive, bool close)
{
  // The knock-out test runs only after a step that fired. Each step applies its losses before the
  // next begins, so later firers meet the weakened attacker.
  if (AirCoverFire(predict, reactive) && AttackerKnockedOut(predict))
    return true;
  if (AirDefenceFire(predict) && AttackerKnockedOut(predict))
    return true;
  // An attack that is itself reaction fire meets air cover and air defence, but draws no artillery
  // or support fire in return.
  if (reactive)
    return false;
  if (DefensiveArtilleryFire(predict, close) && AttackerKnockedOut(predict))
    return true;
  return SupportFire(predict) && AttackerKnockedOut(predict);
}

// The exchange ------------------------------------------------------------------------

static FiringOrder GetFiringOrder(bool reactive)
{
  // In reaction fire the unit being shot at rolls first, before any leader is looked at.
  if (reactive)
    return FiringOrder::DefenderFirst;
  const Combatant& ca = gCombatants[COMBAT_SLOT_ATTACKER];
  const Combatant& cd = gCombatants[COMBAT_SLOT_DEFENDER];
  const bool aFirst = HasLeaderAbility(&ca.unit, LEADER_FIRST_STRIKE);
  const bool dFirst = HasLeaderAbility(&cd.unit, LEADER_FIRST_STRIKE);
  if (aFirst != dFirst)
    return FiringOrder::AttackerFirst;
  // An aircraft on this mission shoots before an air defence target can answer.
  if (ca.kind == COMBATANT_AIR && ca.unit.airMissionType == MISSION_AD_STRIKE
      && GetCurrentClass(&cd.unit) == CLASS_AIR_DEFENSE)
    return FiringOrder::AttackerFirst;
  return FiringOrder::AtOnce;
}

// Values, and what the attack does to the defender's cover.
static bool PrepareExchange(int range, bool reactive, bool close, bool predict)
{
  // On failure nothing has been marked or changed yet, and RunAttack reports that no exchange took
  // place.
  if (!ComputeCombatValues(COMBAT_SLOT_ATTACKER, COMBAT_SLOT_DEFENDER, range, reactive, close, false, !predict))
    return false;
  MarkAttackerFired(predict);
  Combatant& ca = gCombatants[COMBAT_SLOT_ATTACKER];
  Combatant& cd = gCombatants[COMBAT_SLOT_DEFENDER];
  if (!predict) {
    RaiseVisibility(&ca.unit, 3);
    Unit& d = cd.unit;
    // The values above were computed with the old entrenchment, so this loss is felt by the
    // attacks that follow. Close combat takes two points and other fire one; the clamp turns 1 - 2
    // into 0, where the byte would otherwise wrap to 255.
    if (GetCombatantEquipment(COMBAT_SLOT_ATTACKER)->flags & EQUIP_CLEAR_ENTRENCH)
      d.entrenchment = 0;
    else
      d.entrenchment = static_cast<u8>(std::max(0, d.entrenchment - (close ? 2 : 1)));
    d.entrenchPoints = 0;
    if (ca.kind == COMBATANT_NAVAL && cd.kind == COMBATANT_NAVAL)
      d.flags |= UF_REACTIVE_FIRED;
    // Stops at 255, so a heavily attacked unit does not wrap round to zero attacks suffered.
    d.attacksSuffered = static_cast<u8>(std::min(255, d.attacksSuffered + 1));
  } else {
    gPredictedDefenderEntrenched = cd.unit.entrenchment != 0 ? 1 : 0;
  }
  // Takes two points of effective strength but leaves at least one: 5 becomes 3, and both 3 and 2
  // become 1. The test keeps a unit at 0 from being lifted to 1. Forecasts apply it as well, since
  // it changes the expected result.
  if (HasLeaderAbility(&ca.unit, LEADER_SHOCK) && cd.effectiveStrength > 1)
    cd.effectiveStrength = static_cast<u8>(std::max(1, cd.effectiveStrength - 2));
  return true;
}

// Firing back costs the attacker a point of its cover.
static void AttackerLosesCover(bool predict)
{
  // Cover is lost only if the defender can really answer, with an attack value and effective
  // strength left. The test for entrenchment above zero keeps the byte from wrapping.
  Combatant& ca = gCombatants[COMBAT_SLOT_ATTACKER];
  const Combatant& cd = gCombatants[COMBAT_SLOT_DEFENDER];
  if (!predict && ca.unit.entrenchment > 0 && cd.finalAttack != 0 && cd.effectiveStrength > 0)
    --ca.unit.entrenchment;
}

// Both units must be loaded and their values computed by PrepareExchange. keepSuppression affects
// the defender's losses only; the attacker's are applied without it.
static void RunExchange(int range, bool groundFire, bool reactive, bool predict, bool keepSuppression)
{
  constexpr int A = COMBAT_SLOT_ATTACKER;
  constexpr int D = COMBAT_SLOT_DEFENDER;
  switch (GetFiringOrder(reactive)) {
  case FiringOrder::AttackerFirst:
    // The defender's losses are applied before it answers, so only what survives shoots back, and
    // a destroyed defender does not shoot at all.
    ResolveCombatRound(A, D, range, groundFire, predict);
    ApplyCombatLosses(D, predict, keepSuppression);
    if (!IsCombatantDestroyed(D)) {
      AttackerLosesCover(predict);
      ResolveCombatRound(D, A, range, groundFire, predict);
      ApplyCombatLosses(A, predict, false);
    }
    break;
  case FiringOrder::DefenderFirst:
    AttackerLosesCover(predict);
    ResolveCombatRound(D, A, range, groundFire, predict);
    ApplyCombatLosses(A, predict, false);
    if (!IsCombatantDestroyed(A)) {
      ResolveCombatRound(A, D, range, groundFire, predict);
      ApplyCombatLosses(D, predict, keepSuppression);
    }
    break;
  case FiringOrder::AtOnce:
    // Both rounds are rolled before either side takes its losses, so units hit in this exchange
    // still fire. The defender rolls first here; a playback takes the recorded dice in sequence,
    // so the two rounds must keep this order.
    AttackerLosesCover(predict);
    ResolveCombatRound(D, A, range, groundFire, predict);
    ResolveCombatRound(A, D, range, groundFire, predict);
    ApplyCombatLosses(A, predict, false);
    ApplyCombatLosses(D, predict, keepSuppression);
    break;
  }
  if (!predict)
    WaitSeconds(1, 0);
}

// Overrun -------------------------------------------------------------------------------

// The forecast says the defender is wiped out without loss: it is destroyed at once.
static bool TryOverrun(Unit* attacker, Unit* defender, int range, bool show)
{
  // The starting figures are kept for the experience sum and the comparison below. Strength 8 with
  // suppression 3 gives 5, and suppression at or above strength gives 0.
  const int e0 = defender->strength > defender->suppression ? defender->strength - defender->suppression : 0;
  const int strength0 = defender->strength;
  const int attackerStrength = attacker->strength;
  gOverrunCheck = 1;
  // The forecast fills the attacker and defender slots, and a successful overrun goes on using
  // those copies as the real result. After a refusal RunAttack loads both units afresh.
  const bool predicted = PerformAttack(attacker, defender, range, false, true, false, false, false);
  gOverrunCheck = 0;
  Combatant& ca = gCombatants[COMBAT_SLOT_ATTACKER];
  Combatant& cd = gCombatants[COMBAT_SLOT_DEFENDER];
  // The forecast must leave the defender at zero and the attacker at its full starting strength; a
  // single lost point turns this into a normal attack.
  if (!predicted || cd.unit.strength != 0 || ca.unit.strength != attackerStrength)
    return false;
  RotateUnitsToFace(attacker, defender);
  if (show) {
    ShowHeadline(2, 325, attacker, defender);
    WaitSeconds(1, 0);
    ShowCombatResult(COMBAT_SLOT_DEFENDER, strength0, 0);
  }
  // The forecast skipped MarkAttackerFired and nothing here makes up for it, so an overrun does
  // not take away UF_CAN_ATTACK.
  ca.unit.flags |= UF_OVERRAN;
  UpdateDossier(&ca.unit, &cd.unit);
  DestroyCombatant(COMBAT_SLOT_DEFENDER, true);
  gCanUndoMove = 0;
  // Experience grows with the danger the defender posed and with its toughness. With strength 10,
  // e0 6, defending attack 5 against defence 8 and defence 4 against attack 12: max(1, 3) * 6 / 10
  // is 1, max(1, -2) adds 1, and 2 * 10 gives 20.
  int x = 0;
  if (cd.finalAttack != 0)
    x = std::max(1, cd.finalAttack + 6 - ca.finalDefence) * e0 / 10;
  x += std::max(1, cd.finalDefence + 6 - ca.finalAttack);
  // The cap applies before the multiplication, so a defender of strength 10 yields at most 150.
  x = std::min(x, 15) * strength0;
  GainExperience(x, &ca.unit);
  UseAmmo(&ca.unit);
  return true;
}

// The end of a real combat ----------------------------------------------------------------

// After a close combat in a City, a street fighter follows the beaten defender in.
static void AdvanceIntoCity(int x, int y, bool fromMessage)
{
  // The coordinates are the hex the defender held when the attack began, since by now it may have
  // retreated.
  if (TerrainAt(x, y) != TERRAIN_CITY)
    return;
  Unit* source = GetCombatantSource(COMBAT_SLOT_ATTACKER);
  WriteBackCombatant(COMBAT_SLOT_ATTACKER);   // the move and the capture act on the table record
  AnimateRetreat(source, x, y);
  CaptureHex(source, fromMessage);
  // Without the reload, the final write-back would put the old position over the move just made.
  ReloadCombatantFromSource(COMBAT_SLOT_ATTACKER);
}

static void FinishRealCombat(Unit* attacker, Unit* defender, int defenderX, int defenderY, int range,
                             bool reactive, bool close, bool show, bool fromMessage)
{
  const Combatant& ca = gCombatants[COMBAT_SLOT_ATTACKER];
  const Combatant& cd = gCombatants[COMBAT_SLOT_DEFENDER];
  // True if the defender was destroyed, surrendered or retreated. The caller noted its hex before
  // the fight, because the copy already shows the result.
  const bool defenderLeft = cd.unit.status != US_ON_MAP || cd.unit.x != defenderX || cd.unit.y != defenderY;
  if (ca.unit.status == US_ON_MAP && close && defenderLeft
      && HasLeaderAbility(&ca.unit, LEADER_STREET_FIGHTER))
    AdvanceIntoCity(defenderX, defenderY, fromMessage);
  // Sent after the advance and while the dice modes are still those of this attack, so rolls made
  // on the way are part of the record. An attack that came from a message is not sent on.
  if (!fromMessage)
    MessageAttackUnit(attacker, defender, range, reactive ? 1 : 0, show ? 1 : 0);
  WriteBackCombatant(COMBAT_SLOT_ATTACKER);
  WriteBackCombatant(COMBAT_SLOT_DEFENDER);
  ClearTextArea(TEXT_AREA_HEADLINE);
  ClearTextArea(TEXT_AREA_NAMES);
  // Losses and moves change which hexes are open. The active unit gets new move maps; if it is
  // gone, the occupancy alone is rebuilt.
  const Unit* active = GetUnitPtr(gCurrentPlayer, gCurrentUnit);
  if (active != nullptr && active->status == US_ON_MAP)
    FillMoveMaps(active, 255, 255);
  else
    RebuildOccupancy();
  // Comes last, so that victory is judged on the unit table after the write-back.
  if (CheckVictory() != RESULT_NONE)
    EndScenario();
}

// The attack itself ---------------------------------------------------------------------

static bool RunAttack(Unit* a, Unit* d, int range, bool reactive, bool predict, bool show, bool fromMessage)
{
  // 2. Leaders, kinds of fire, the defender's hex.
  gCapLossesToExpectation = HasLeaderAbility(a, LEADER_EXPECTED_LOSSES) ? 1 : 0;
  const bool ground = IsGroundFire(a, d, reactive, false);
  const bool close = IsCloseCombat(a, d, range, reactive);
  // Cleared in the table before the units are loaded, so the copy does not bring an old overrun
  // flag back.
  if (!predict)
    a->flags &= ~UF_OVERRAN;
  // The defender's hex is noted now because retreat changes both the copy and the table.
  const int defenderX = d->x;
  const int defenderY = d->y;
  // 3. Overrun.
  if (!reactive && !predict && range <= 1
      && (GetCurrentClass(a) == CLASS_TANK || HasLeaderAbility(a, LEADER_OVERRUN))
      && TryOverrun(a, d, range, show)) {
    // An overrun replaces the whole exchange but ends like any other real combat, with message,
    // write-back and victory check.
    FinishRealCombat(a, d, defenderX, defenderY, range, reactive, close, show, fromMessage);
    return true;
  }
  // 4. Reaction fire announces itself.
  if (reactive && !predict) {
    const int dClass = GetCurrentClass(d);
    ShowStepText(2, dClass <= CLASS_AIR_DEFENSE ? 437 : dClass <= CLASS_AIRTRANS ? 438 : 439);
    WaitSeconds(1, 0);
  }
  // 5. The combatants.
  if (GetUnitRange(a) < range)
    return false;
  // Needed even after TryOverrun has loaded the same slots, since a refused overrun leaves
  // forecast losses in them. The early returns here skip FinishRealCombat, so no message is sent.
  if (!LoadCombatant(COMBAT_SLOT_ATTACKER, a) || !LoadCombatant(COMBAT_SLOT_DEFENDER, d))
    return false;
  const bool keepSuppression = GetCurrentClass(a) == CLASS_TAC_BOMBER || HasLeaderAbility(a, LEADER_SKIRMISHER);
  // 6. Headline.
  if (show && !predict) {
    ShowHeadline(2, close ? 206 : 207, a, d);
    WaitSeconds(1, 0);
    ClearTextArea(TEXT_AREA_HEADLINE);
    ClearTextArea(TEXT_AREA_NAMES);
  }
  // 7.-11. Reactive fire, the exchange, counter-battery fire and retreat.
  bool took = true;
  // If reactive fire knocks the attacker out, the exchange is skipped but the attack still counts
  // as made.
  if (!RunReactiveFire(predict, reactive, close)) {
    if (PrepareExchange(range, reactive, close, predict)) {
      RunExchange(range, ground, reactive, predict, keepSuppression);
      CounterBatteryFire(predict);
      // Retreat waits until counter-battery fire is over, and is never forecast.
      if (!predict && RetreatOrSurrender(COMBAT_SLOT_ATTACKER, COMBAT_SLOT_DEFENDER, close, false, fromMessage) == RETREAT_DONE)
        WaitSeconds(1, 0);
    } else {
      took = false;
    }
  }
  // 12. The end.
  if (predict) {
    // The hint shows the strengths left in the working copies, which are the forecast results.
    if (took && show)
      ShowUnitCombatHint(d, gCombatants[COMBAT_SLOT_ATTACKER].unit.strength, gCombatants[COMBAT_SLOT_DEFENDER].unit.strength);
    return took;
  }
  // Runs even when the exchange could not take place, because reactive fire may already have cost
  // the attacker losses that must be written back and sent.
  FinishRealCombat(a, d, defenderX, defenderY, range, reactive, close, show, fromMessage);
  return took;
}

// The result says whether an attack took place, not who won it. For a real attack, recordDice
// chooses between rolling new dice and playing back received ones.
bool PerformAttack(Unit* attacker, Unit* defender, int range, bool reactive, bool predict,
                   bool show, bool recordDice, bool fromMessage)
{
  if (attacker == nullptr || defender == nullptr)
    return false;
  // 1. A forecast touches neither the combat flag, nor the dice, nor the loss cap that a
  // later real fire reads.
  if (predict) {
    // A forecast overwrites the combatant slots and would spoil a running combat. The overrun
    // check is the exception, as it runs before RunAttack loads them for the fight.
    if (gCombatInProgress && !gOverrunCheck)
      return false;
    const u8 wasCapped = gCapLossesToExpectation;
    const bool took = RunAttack(attacker, defender, range, reactive, true, show, fromMessage);
    gCapLossesToExpectation = wasCapped;
    return took;
  }
  const u8 wasInProgress = gCombatInProgress;
  const DiceModes modes = SaveDiceModes();
  gCombatInProgress = 1;
  if (recordDice) {
    // An attack inside another recorded action (an air mission's strike) adds its rolls
    // to that action's record.
    if (!gDiceRecord)
      ResetDiceRecord();
    // Set after the possible reset, so a new record starts empty while a running one continues
    // with its earlier rolls.
    gDiceRecord = 1;
    gDicePlayback = 0;
  } else {
    gDiceRecord = 0;
    gDicePlayback = 1;   // the applier has put the sender's dice in the table
  }
  const bool took = RunAttack(attacker, defender, range, reactive, false, show, fromMessage);
  RestoreDiceModes(modes);
  gCombatInProgress = wasInProgress;   // a nested call never clears an outer combat's flag
  return took;
}

// Hidden air defence -----------------------------------------------------------------------

static bool FireHiddenADAUnits(bool hiddenOnly, int* lastPlayer, int* lastSlot)
{
  // The aircraft stays in the defender slot while one firer after another passes through the
  // reactive slot. Its losses are not applied here; FireHiddenADA does that once for all of them.
  const Unit& target = gCombatants[COMBAT_SLOT_DEFENDER].unit;
  const bool slowTarget = GetCurrentClass(&target) == CLASS_HELICOPTER || target.airMissionType == 3;
  bool fired = false;
  for (int p = 0; p < MAX_PLAYERS; ++p)
    for (int s = 0; s < MAX_UNITS; ++s) {
      Unit* u = &gUnitTable[p][s];
      if (u->status != US_ON_MAP || !IsPlayerInGame(p) || u->side == target.side || !HasAmmo(u))
        continue;
      const int distance = HexDistance(u->x, u->y, target.x, target.y);
      const int equipClass = GetCurrentClass(u);
      const bool inReach = (equipClass == CLASS_FLAK && distance <= 1)
          || (equipClass == CLASS_AIR_DEFENSE && GetUnitRange(u) >= distance);
      if (!inReach || (distance == 0 && !hiddenOnly))
        continue;
      if (hiddenOnly && gFogOfWar && distance > 1 && (u->visibility & 0x0F) < 3)
        continue;
      if (slowTarget && (GetEquipmentPtr(u->currentEquipment)->flags & EQUIP_DEF_HELI_ATTACK))
        continue;
      if (!LoadCombatant(COMBAT_SLOT_REACTIVE, u)
          || !ComputeCombatValues(COMBAT_SLOT_DEFENDER, COMBAT_SLOT_REACTIVE, distance, true, false, false, true))
        continue;
      ResolveCombatRound(COMBAT_SLOT_REACTIVE, COMBAT_SLOT_DEFENDER, 1, false, false);
      RaiseVisibility(&gCombatants[COMBAT_SLOT_REACTIVE].unit, 3);
      // Must happen inside the loop, as the next firer takes over the slot. The indexes stored
      // next name the last unit that fired, from which a helicopter may later have to retreat.
      WriteBackCombatant(COMBAT_SLOT_REACTIVE);
      *lastPlayer = p;
      *lastSlot = s;
      fired = true;
    }
  return fired;
}

// Another player's aircraft over the helicopter's hex.
static bool SharesHexWithOtherAircraft(const Unit& unit)
{
  // Compares owners rather than sides, so an ally's aircraft counts too, while the unit itself and
  // its owner's other aircraft do not.
  for (int p = 0; p < MAX_PLAYERS; ++p)
    for (int s = 0; s < MAX_UNITS; ++s) {
      const Unit& u = gUnitTable[p][s];
      if (p != unit.owner && u.status == US_ON_MAP && u.x == unit.x && u.y == unit.y
          && GetEquipmentPtr(u.currentEquipment)->medium == MEDIUM_AIR)
        return true;
    }
  return false;
}

// Fires at the active unit, which must be an aircraft on the map, and does nothing without fog of
// war. True means at least one unit fired, even if it hit nothing.
bool FireHiddenADA(bool hiddenOnly, bool fromMessage)
{
  Unit* active = GetUnitPtr(gCurrentPlayer, gCurrentUnit);
  if (!gFogOfWar || active == nullptr)
    return false;
  const int equipClass = GetCurrentClass(active);
  if (active->status != US_ON_MAP || equipClass < CLASS_FIGHTER || equipClass > CLASS_AIRTRANS)
    return false;
  const DiceModes modes = SaveDiceModes();
  // Received fire plays the sender's dice. Local fire starts a record of its own, unless one is
  // running, in which case its rolls join that record.
  if (fromMessage) {
    gDicePlayback = 1;
    gDiceRecord = 0;
  } else if (!gDiceRecord) {
    ResetDiceRecord();
    gDiceRecord = 1;
    gDicePlayback = 0;
  }
  LoadCombatant(COMBAT_SLOT_DEFENDER, active);
  int lastPlayer = -1;
  int lastSlot = -1;
  // No attacker's leader stands behind this fire: its losses are never capped, whatever
  // the last attack left in the flag.
  const u8 wasCapped = gCapLossesToExpectation;
  gCapLossesToExpectation = 0;
  const bool fired = FireHiddenADAUnits(hiddenOnly, &lastPlayer, &lastSlot);
  // If nothing fired, the aircraft's copy is simply dropped and no message goes out.
  if (fired) {
    ShowStepText(2, 210);
    ApplyCombatLosses(COMBAT_SLOT_DEFENDER, false, false);
    WaitSeconds(1, 0);
    Combatant& target = gCombatants[COMBAT_SLOT_DEFENDER];
    // A surviving helicopter may not stay in a hex with another player's aircraft, so it retreats
    // from the last unit that fired. The check reads the copy, which already carries the losses.
    if (target.unit.status == US_ON_MAP && equipClass == CLASS_HELICOPTER
        && SharesHexWithOtherAircraft(target.unit)
        && LoadCombatant(COMBAT_SLOT_REACTIVE, GetUnitPtr(lastPlayer, lastSlot)))
      RetreatOrSurrender(COMBAT_SLOT_REACTIVE, COMBAT_SLOT_DEFENDER, false, true, fromMessage);
    // A destroyed aircraft has a free record and gets no flag; any survivor is marked as turned
    // back.
    if (target.unit.status != US_FREE)
      target.unit.flags |= UF_TURNED_BACK;
    WriteBackCombatant(COMBAT_SLOT_DEFENDER);
    // Tests the playback mode found on entry, so fire that happens while another action is
    // replayed is not sent a second time.
    if (!fromMessage && !modes.playback)
      MessageFireHiddenADA(active->owner, active->slot, hiddenOnly ? 1 : 0);
  }
  gCapLossesToExpectation = wasCapped;
  RestoreDiceModes(modes);
  return fired;
}

// The developer's table dump -----------------------------------------------------------------

static void SetUpDumpUnit(Unit* unit, int player, int side, int equipmentId, int x, int y)
{
  // Starts from zero so that nothing of the previous pair remains, then sets what the attack
  // checks rely on: on the map, with ammunition and at full strength.
  std::memset(unit, 0, sizeof *unit);
  unit->ownEquipment = unit->currentEquipment = static_cast<u16>(equipmentId);
  unit->owner = static_cast<u8>(player);
  unit->side = static_cast<u8>(side);
  unit->slot = 0;
  unit->status = US_ON_MAP;
  unit->strength = 10;
  unit->maxStrength = 10;
  unit->ammo = 20;
  unit->mapObject = -1;
  unit->x = static_cast<s16>(x);
  unit->y = static_cast<s16>(y);
  unit->visibility = 4;
}

// Forecasts every ordered pair of different valid equipment at ranges 1 and 2, so two types meet
// twice, each attacking once.
void DumpCombatTable()
{
  // These two units live outside gUnitTable and are set up anew before each forecast.
  static Unit attacker;
  static Unit defender;
  const u8 wasDump = gCombatTableDump;
  gCombatTableDump = 1;
  for (int a = 1; a < gEquipmentCount; ++a) {
    if (!(gEquipment[a].flags & EQUIP_VALID))
      continue;
    for (int d = 1; d < gEquipmentCount; ++d) {
      if (d == a || !(gEquipment[d].flags & EQUIP_VALID))
        continue;
      // The defender stands at (2, 3) and then at (2, 4), which puts it one and two hexes from the
      // attacker at (2, 2).
      for (int range = 1; range <= 2; ++range) {
        SetUpDumpUnit(&attacker, 0, 0, a, 2, 2);
        SetUpDumpUnit(&defender, 1, 1, d, 2, 2 + range);
        const Equipment& ae = gEquipment[a];
        const Equipment& de = gEquipment[d];
        if (!PerformAttack(&attacker, &defender, range, false, true, false, false, false)) {
          DebugPrint("%s attacking %s FAILED \n", Text(0, a), Text(0, d));
          continue;
        }
        // Both sides start at strength 10, so losses are 10 less what the copy has left: 7 left
        // prints as 3. A target type outside the attack table is read as column 0.
        DebugPrint("(%3d)%-25s(%2d,%2d) vs (%3d)%-25s(%2d,%2d) Losses %2d vs %2d\n", a, Text(0, a),
                   ae.attack[de.targetType < TARGET_COUNT ? de.targetType : 0], ae.groundDefense, d,
                   Text(0, d), de.attack[ae.targetType < TARGET_COUNT ? ae.targetType : 0], de.groundDefense,
                   10 - gCombatants[COMBAT_SLOT_ATTACKER].unit.strength,
                   10 - gCombatants[COMBAT_SLOT_DEFENDER].unit.strength);
      }
    }
  }
  gCombatTableDump = wasDump;
}

void EquipmentTableDump()
{
  DumpCombatTable();
  ExitError("Were Done \n");
}
