// game_actions.cpp -- sending and recording game actions, the mute, the payload fields and
// the appliers' checks.
#include "net/game_actions.h"

#include <cstring>

#include "game/dice.h"
#include "game/equipment.h"
#include "game/map.h"
#include "game/player.h"
#include "game/unit.h"
#include "net/message_table.h"
#include "net/player_slots.h"
#include "net/replay.h"
#include "net/session.h"
#include "net/transport.h"
#include "platform/debug_log.h"

// Gives the code that builds game actions one way out, and the code that applies them a common set
// of readers and checks. A payload is packed with the Put functions and passed to SendGameAction;
// on the other side the Get functions unpack the same bytes, and the checks run on them before the
// game changes. The mute counter is shared state that each mute raises and each unmute lowers.
static_assert(sizeof gDiceTable == DICE_BLOCK_SIZE);

static int gMuteDepth = 0;

bool IsGameActionType(int type)
{
  return type == MOVE_UNIT || type == ATTACK_UNIT || (type >= CHANGE_MOUNT && type <= ABORT_MOVE)
      || type == SELL_UNIT || (type >= AIR_MISSION && type <= TRIGGER);
}

void SendGameAction(int type, int size, const void* payload)
{
  if (gMuteDepth > 0)
    return;
  RecordMessage(type, size, payload);
  if (gNetworkGame)
    SendGameMessage(TO_EVERYBODY, type, size, 0, false, payload);
}

void MuteGameActions()
{
  ++gMuteDepth;
}

void UnmuteGameActions()
{
  // An unmatched call must not take the counter below zero: from -1 the next mute would only reach
  // 0 and silence nothing.
  if (gMuteDepth > 0)
    --gMuteDepth;
}

bool AreGameActionsMuted()
{
  return gMuteDepth > 0;
}

// ---- Fields ----

void PutS16(u8* out, int value)
{
  // The cast keeps the low 16 bits, so callers must stay within -32768 to 32767.
  const s16 v = static_cast<s16>(value);
  std::memcpy(out, &v, 2);
}

void PutS32(u8* out, s32 value)
{
  std::memcpy(out, &value, 4);
}

s16 GetS16(const u8* in)
{
  s16 value = 0;
  std::memcpy(&value, in, 2);
  return value;
}

s32 GetS32(const u8* in)
{
  s32 value = 0;
  std::memcpy(&value, in, 4);
  return value;
}

void PutUnitRef(u8* out, const Unit* unit)
{
  out[0] = unit->owner;
  PutS16(out + 1, unit->slot);
}

void PutDiceBlock(u8* out)
{
  std::memcpy(out, gDiceTable, DICE_BLOCK_SIZE);
}

void TakeDiceBlock(const u8* in)
{
  std::memcpy(gDiceTable, in, DICE_BLOCK_SIZE);
  // Left where it was, the index would start drawing from the middle of the new block.
  gDiceIndex = 0;
}

// ---- Checks ----

bool RefuseMessage(int line, const char* file)
{
  DebugPrint2("ERROR in MPLAY at %d in %s \n", line, file);
  return false;
}

Unit* GetMessageUnit(const u8* ref, int line, const char* file)
{
  Unit* unit = GetUnitPtr(ref[0], GetS16(ref + 1));
  if (!IsUnitSlotInUse(unit)) {
    RefuseMessage(line, file);
    return nullptr;
  }
  return unit;
}

Unit* GetActingUnit(int player, int slot, int line, const char* file)
{
  Unit* unit = GetUnitPtr(player, slot);
  if (!IsUnitSlotInUse(unit) || unit->status != US_ON_MAP || unit->owner != gCurrentPlayer) {
    RefuseMessage(line, file);
    return nullptr;
  }
  return unit;
}

Unit* GetMessageActingUnit(const u8* ref, int line, const char* file)
{
  return GetActingUnit(ref[0], GetS16(ref + 1), line, file);
}

bool IsMessageHexOnMap(int x, int y)
{
  return x >= 0 && y >= 0 && x < gMapWidth && y < gMapHeight && x < MAP_MAX_WIDTH && y < MAP_MAX_HEIGHT;
}

bool IsMessageEquipmentId(int id)
{
  // The range test comes first because it keeps the lookup inside the loaded entries.
  return id > 0 && id < gEquipmentCount && (gEquipment[id].flags & EQUIP_VALID);
}

bool IsActingPlayerSender()
{
  if (gMessageFrom == 0)
    return true;
  const int slot = GetSenderSlot(gMessageFrom);
  // The sender must hold one of the slots, and that slot must be the one whose turn it is.
  if (slot < NET_SLOTS && slot == gCurrentPlayer)
    return true;
  DebugPrint2("ERROR : game action from slot %d while player %d acts \n", slot, gCurrentPlayer);
  return false;
}
