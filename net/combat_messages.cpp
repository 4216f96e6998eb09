// combat_messages.cpp -- building and applying attacks, hidden air-defence fire, trigger
// rewards and air missions, with the dice they carry.
//
// An applier checks everything before it touches gDiceTable, so a refused message leaves
// this machine's own record as it was.
#include "net/combat_messages.h"

#include "game/air_flights.h"
#include "game/air_missions.h"
#include "game/capture.h"
#include "game/combat.h"
#include "game/dice.h"
#include "game/equipment.h"
#include "game/player.h"
#include "game/unit.h"
#include "game/unit_actions.h"
#include "net/game_actions.h"
#include "net/message_table.h"
#include "net/net_log.h"
#include "net/transport.h"
#include "platform/debug_log.h"
#include "screens/main_map.h"
#include "screens/unit_screen.h"
#include "shell/animation.h"
#include "shell/map_surface.h"
#include "shell/screen.h"

// Sends attacks, hidden air-defence fire, trigger rewards and air missions with the dice already
// rolled for them, and replays them with those dice. Each Message function copies the dice in with
// PutDiceBlock, so it has to run after the rolls and before others overwrite them. Each Play
// function checks the payload, loads the dice with TakeDiceBlock and then calls the rules
// operation. Triggers and air missions switch gDicePlayback on and off here, while attacks and
// hidden fire leave that switch to the calls they make.
constexpr int ATTACK_UNIT_SIZE = 2 * UNIT_REF_SIZE + DICE_BLOCK_SIZE + 4;   // 410
constexpr int FIRE_HIDDEN_ADA_SIZE = 5 + DICE_BLOCK_SIZE;                   // 405
constexpr int TRIGGER_SIZE = 9 + DICE_BLOCK_SIZE;                           // 409
constexpr int AIR_MISSION_SIZE = 12 + DICE_BLOCK_SIZE;                      // 412
// Ranges 0 to 99 are accepted; PlayAttackUnit refuses others.
constexpr int MAX_ATTACK_RANGE = 99;
// The code below uses literal offsets such as 406 for the range, which is 6 bytes of unit
// references plus 400 of dice. If either size changes, the build stops here instead of the fields
// silently overlapping.
static_assert(ATTACK_UNIT_SIZE == 410 && FIRE_HIDDEN_ADA_SIZE == 405 && TRIGGER_SIZE == 409
              && AIR_MISSION_SIZE == 412);

// The builders write flags as 0 or 1, so a higher byte marks a malformed payload.
static bool IsFlag(u8 value)
{
  return value <= 1;
}

// ---- ATTACK_UNIT ----

void MessageAttackUnit(const Unit* attacker, const Unit* defender, int range, int reactive, int show)
{
  if (AreGameActionsMuted())
    return;
  if (attacker == nullptr || defender == nullptr) {
    DebugPrint2("BAD Message Attack Unit \n");
    return;
  }
  // Attacker at 0, defender at 3, dice at 6, range at 406, then the reactive and show bytes at 408
  // and 409.
  u8 payload[ATTACK_UNIT_SIZE];
  PutUnitRef(payload, attacker);
  PutUnitRef(payload + 3, defender);
  PutDiceBlock(payload + 6);
  PutS16(payload + 406, range);
  payload[408] = reactive ? 1 : 0;
  payload[409] = show ? 1 : 0;
  NetLogPrintf(0, "SEND : Attack [%d][%d] attacks [%d][%d] at range %d\n", attacker->owner, attacker->slot,
               defender->owner, defender->slot, range);
  SendGameAction(ATTACK_UNIT, sizeof payload, payload);
}

bool PlayAttackUnit(int size, const u8* payload, int show)
{
  if (!CheckMessageSize(size, ATTACK_UNIT_SIZE))
    return false;
  // The first unit must be the acting player's even for reactive fire, where the second unit is
  // the one shooting. The defender may belong to another player but has to be on the map.
  Unit* attacker = GetMessageActingUnit(payload);
  Unit* defender = GetMessageUnit(payload + 3);
  const int range = GetS16(payload + 406);
  const u8 reactive = payload[408], shown = payload[409];
  if (attacker == nullptr || defender == nullptr || defender->status != US_ON_MAP || defender == attacker
      || range < 0 || range > MAX_ATTACK_RANGE || !IsFlag(reactive) || !IsFlag(shown) || !IsActingPlayerSender())
    return RefuseMessage();
  NetLogPrintf(0, "Play : Attack[%d][%d] attacks [%d][%d] at range %d \n", attacker->owner, attacker->slot,
               defender->owner, defender->slot, range);
  // Replaces this machine's dice, so it must follow the last check and precede PerformAttack.
  TakeDiceBlock(payload + 6);
  CloseUnitScreen();
  // The attacking machine turned them to face each other: the firing unit of an ambush or
  // reaction fire always, an attack of its own on one layer.
  if (reactive)
    RotateUnitsToFace(defender, attacker);
  else if (GetUnitEquipmentOrNone(attacker).medium == GetUnitEquipmentOrNone(defender).medium)
    RotateUnitsToFace(attacker, defender);
  // The attack is shown if both the sender's flag and this machine's show are set. A failure is
  // logged and the remaining steps still run; the later status test skips EndUnitAction for an
  // attacker no longer on the map.
  if (!PerformAttack(attacker, defender, range, reactive != 0, false, shown && show, false, true))
    DebugPrint2("PerformAttack FAILED \n");
  if (show)
    RedrawScreenNow();
  // The attacker's own attack ends its action there, as it did on the attacking machine;
  // reactive fire happens inside another action, which ends it.
  if (!reactive && attacker->status == US_ON_MAP)
    EndUnitAction(attacker, false, true);
  return true;
}

// ---- FIRE_HIDDEN_ADA ----

void MessageFireHiddenADA(int player, int slot, int hiddenOnly)
{
  if (AreGameActionsMuted())
    return;
  u8 payload[FIRE_HIDDEN_ADA_SIZE];
  PutS16(payload, player);
  PutS16(payload + 2, slot);
  payload[4] = hiddenOnly ? 1 : 0;
  PutDiceBlock(payload + 5);
  NetLogPrintf(0, "SEND : MessageFireHiddenADA [%d][%d] \n", player, slot);
  SendGameAction(FIRE_HIDDEN_ADA, sizeof payload, payload);
}

bool PlayFireHiddenADA(int size, const u8* payload, int)
{
  if (!CheckMessageSize(size, FIRE_HIDDEN_ADA_SIZE))
    return false;
  // Player and slot travel as two 16-bit values here, not as a unit reference, which puts the flag
  // at 4 and the dice at 5.
  const int player = GetS16(payload), slot = GetS16(payload + 2);
  const u8 hiddenOnly = payload[4];
  // The fire aims at the active unit, which the payload names: only the acting player's.
  if (GetActingUnit(player, slot) == nullptr || !IsFlag(hiddenOnly) || !IsActingPlayerSender())
    return RefuseMessage();
  NetLogPrintf(0, "Play : FireHiddenADA[%d][%d]\n", player, slot);
  TakeDiceBlock(payload + 5);
  // FireHiddenADA takes no unit argument, so the target has to be made the current unit before the
  // call. It stays current afterwards.
  gCurrentUnit = static_cast<s16>(slot);
  FireHiddenADA(hiddenOnly != 0, true);
  return true;
}

// ---- TRIGGER ----

void MessageGoodTrigger(int x, int y, const Unit* unit, int useDice)
{
  if (AreGameActionsMuted())
    return;
  if (unit == nullptr)
    return;
  u8 payload[TRIGGER_SIZE];
  PutS16(payload, unit->owner);
  PutS16(payload + 2, unit->slot);
  PutS16(payload + 4, x);
  PutS16(payload + 6, y);
  payload[8] = useDice ? 1 : 0;
  // The dice go along even when useDice is 0, because the applier accepts just the one fixed size.
  PutDiceBlock(payload + 9);
  NetLogPrintf(0, "SEND : MessageGoodTrigger [%d][%d] \n", unit->owner, unit->slot);
  SendGameAction(TRIGGER, sizeof payload, payload);
}

bool PlayGoodTrigger(int size, const u8* payload, int)
{
  if (!CheckMessageSize(size, TRIGGER_SIZE))
    return false;
  const int x = GetS16(payload + 4), y = GetS16(payload + 6);
  const u8 useDice = payload[8];
  // The unit is left out of these tests on purpose: a bad hex, flag or sender refuses the message,
  // a missing unit does not.
  if (!IsMessageHexOnMap(x, y) || !IsFlag(useDice) || !IsActingPlayerSender())
    return RefuseMessage();
  // A unit out of range or free counts as missing: the reward then gives nothing.
  Unit* unit = GetUnitPtr(GetS16(payload), GetS16(payload + 2));
  if (!IsUnitSlotInUse(unit))
    unit = nullptr;
  NetLogPrintf(0, "Play : GoodTrigger at %d,%d \n", x, y);
  // Without the flag the received dice are ignored and gDiceTable keeps its contents. With it,
  // playback goes on and recording off before GoodTrigger runs, so the reward uses the sender's
  // rolls.
  if (useDice) {
    gDicePlayback = 1;
    gDiceRecord = 0;
    TakeDiceBlock(payload + 9);
  }
  GoodTrigger(x, y, unit, true);
  // Both switches end at 0 whether or not they were set above.
  gDiceRecord = 0;
  gDicePlayback = 0;
  return true;
}

// ---- AIR_MISSION ----

void MessageDoAirMission(int player, int type, int cargoSlot, int x, int y)
{
  if (AreGameActionsMuted())
    return;
  // Player at 0, a four-byte type at 1, x at 5, y at 7, cargo slot at 9, layer at 11 and the dice
  // from 12.
  u8 payload[AIR_MISSION_SIZE];
  payload[0] = static_cast<u8>(player);
  PutS32(payload + 1, type);
  PutS16(payload + 5, x);
  PutS16(payload + 7, y);
  PutS16(payload + 9, cargoSlot);
  payload[11] = gAirLayerSelected ? 1 : 0;
  PutDiceBlock(payload + 12);
  NetLogPrintf(0, "SEND : DoAirMission player = %d mission =%d to %d,%d \n", player, type, x, y);
  SendGameAction(AIR_MISSION, sizeof payload, payload);
}

bool PlayAirMission(int size, const u8* payload, int)
{
  if (!CheckMessageSize(size, AIR_MISSION_SIZE))
    return false;
  const int player = payload[0];
  const s32 type = GetS32(payload + 1);
  const int x = GetS16(payload + 5), y = GetS16(payload + 7);
  const int cargoSlot = GetS16(payload + 9);
  const u8 layer = payload[11];
  // Slot -1 means no cargo and leaves the pointer null. The test below therefore refuses a null
  // cargo just for slots from 0 up, and refuses slots under -1 outright.
  Unit* cargo = cargoSlot >= 0 ? GetActingUnit(player, cargoSlot) : nullptr;
  // The type must lie above MISSION_NONE and not beyond MISSION_PATROL. A set gMissionAircraft
  // also refuses the message, so a replay does not start on top of another mission.
  if (player != gCurrentPlayer || type <= MISSION_NONE || type > MISSION_PATROL || !IsMessageHexOnMap(x, y)
      || cargoSlot < -1 || (cargoSlot >= 0 && cargo == nullptr) || !IsFlag(layer) || gMissionAircraft != nullptr
      || !IsActingPlayerSender())
    return RefuseMessage();
  NetLogPrintf(0, "Play : AirMission player %d mission %d to %d,%d \n", player, type, x, y);
  TakeDiceBlock(payload + 12);
  // The mission runs with the sender's layer setting; this machine's own is saved here and put
  // back afterwards, so the replay does not change the local player's choice.
  const u8 wasLayer = gAirLayerSelected;
  gAirLayerSelected = layer;
  gDicePlayback = 1;
  gDiceRecord = 0;
  // Launch and mission run under one playback, so they must stay in this order to take the rolls
  // as the sender made them.
  LaunchAirMission(player, type, cargo, true);
  DoTheAirMission(x, y, true);
  gAirLayerSelected = wasLayer;
  gDiceRecord = 0;
  gDicePlayback = 0;
  // Drawn after the layer is restored, so the map appears with this machine's own setting.
  RedrawMapObjects();
  return true;
}
