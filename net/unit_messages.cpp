// unit_messages.cpp -- building and applying the game actions of one unit on the map.
//
// Every payload is read field by field at its offset; nothing reaches a table before the
// size, the unit, the hex, the ids and the sender have been checked.
#include "net/unit_messages.h"

#include <cstring>

#include "game/destroy_unit.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/replacements.h"
#include "game/spotting.h"
#include "game/turn.h"
#include "game/unit.h"
#include "game/unit_actions.h"
#include "game/unit_values.h"
#include "net/game_actions.h"
#include "net/message_table.h"
#include "net/net_log.h"
#include "net/transport.h"
#include "platform/debug_log.h"
#include "screens/unit_screen.h"
#include "shell/app_state.h"
#include "shell/map_objects.h"

// Turns one unit's map actions into small byte payloads and back into calls of the rules
// operations. A Message function gives up while actions are muted, else fills a local buffer of
// the size fixed here and hands it to SendGameAction. Its Play partner reads the same offsets, so
// the two must change together. A Play function returns false for a message it refuses, before
// changing anything, and true once the operation has been called. EMBARK and SUPPLY share one
// builder and one reader, as their payload is the unit alone.
constexpr int MOVE_UNIT_SIZE = 8;
constexpr int CHANGE_MOUNT_SIZE = 6;
constexpr int DISEMBARK_SIZE = 7;
constexpr int UNIT_ONLY_SIZE = UNIT_REF_SIZE;   // EMBARK, SUPPLY
constexpr int REPLACEMENTS_SIZE = 8;
constexpr int DESTROY_UNIT_SIZE = 4;
constexpr int SET_ACTIVE_UNIT_SIZE = 4;
// The undo state travels as raw memory, so the layout of UndoState is part of the message; the
// assertion stops the build when its size changes.
constexpr int ABORT_MOVE_SIZE = UNIT_REF_SIZE + static_cast<int>(sizeof(UndoState));
static_assert(ABORT_MOVE_SIZE == 39);

// The view follows a unit the viewer may see.
static void CentreOnUnit(const Unit* unit, int show)
{
  if (show && IsUnitVisible(unit))
    CentreViewOnHex(unit->x, unit->y);
}

// ---- MOVE_UNIT ----

void MessageMoveUnit(int player, int slot, int x, int y)
{
  if (AreGameActionsMuted())
    return;
  u8 payload[MOVE_UNIT_SIZE];
  // Player and slot take two bytes each here, at 0 and 2, unlike the three-byte unit reference
  // most other actions use; x and y follow at 4 and 6, which makes 8.
  PutS16(payload, player);
  PutS16(payload + 2, slot);
  PutS16(payload + 4, x);
  PutS16(payload + 6, y);
  NetLogPrintf(0, "SEND : MoveUnit[%d][%d] to %d,%d \n", player, slot, x, y);
  SendGameAction(MOVE_UNIT, sizeof payload, payload);
}

bool PlayMoveUnitMsg(int size, const u8* payload, int show)
{
  if (size != MOVE_UNIT_SIZE) {
    DebugPrint2("ERROR ERROR ERROR Could not replay move unit msg \n");
    return false;
  }
  const int player = GetS16(payload), slot = GetS16(payload + 2);
  const int x = GetS16(payload + 4), y = GetS16(payload + 6);
  Unit* unit = GetUnitPtr(player, slot);
  // The slot test has to come first, because the status is read through the pointer only after it
  // has passed.
  if (!IsUnitSlotInUse(unit) || unit->status != US_ON_MAP || player != gCurrentPlayer || !IsMessageHexOnMap(x, y)
      || !IsActingPlayerSender()) {
    DebugPrint2("ERROR ERROR ERROR Could not replay move unit msg \n");
    return false;
  }
  NetLogPrintf(0, "Play : MoveUnit[%d][%d] to %d,%d \n", player, slot, x, y);
  // Both branches make the same move, with or without showing it. A move that fails is only logged
  // and still returns true: false is kept for messages refused before anything ran.
  if (show) {
    CloseUnitScreen();
    if (!MoveUnitComplete(unit, x, y, false, true))
      DebugPrint2("PlayMoveUnitMsg FAILED. Move Unit[%d][%d] to %d,%d \n", player, slot, x, y);
  } else if (!MoveUnitNoShow(unit, x, y, true)) {
    DebugPrint2("PlayMoveUnitMsg(No Show) FAILED. Move Unit[%d][%d] to %d,%d \n", player, slot, x, y);
  }
  return true;
}

// ---- CHANGE_MOUNT ----

void MessageChangeMount(const Unit* unit, int equipmentSlot, int equipmentId)
{
  if (AreGameActionsMuted())
    return;
  if (unit == nullptr)
    return;
  u8 payload[CHANGE_MOUNT_SIZE];
  PutUnitRef(payload, unit);
  // The slot number follows the unit reference in byte 3 and the id fills bytes 4 and 5, six bytes
  // in all.
  payload[3] = static_cast<u8>(equipmentSlot);
  PutS16(payload + 4, equipmentId);
  NetLogPrintf(0, "SEND : Change Mount for [%d][%d] \n", unit->owner, unit->slot);
  SendGameAction(CHANGE_MOUNT, sizeof payload, payload);
}

bool PlayChangeMount(int size, const u8* payload, int show)
{
  if (!CheckMessageSize(size, CHANGE_MOUNT_SIZE))
    return false;
  Unit* unit = GetMessageActingUnit(payload);
  const int equipmentSlot = payload[3];
  const int id = GetS16(payload + 4);
  // The own equipment is never none; a transport id must name a type of the database.
  const bool idOk = equipmentSlot == 0 ? IsMessageEquipmentId(id)
                                       : equipmentSlot == 1 && (id == 0 || IsMessageEquipmentId(id));
  // Slot 0 with id 0 is refused, slot 1 with id 0 passes and means no transport, and slot 2 or
  // higher is refused whatever the id. The else branch below therefore only ever sees slot 1.
  if (unit == nullptr || !idOk || !IsActingPlayerSender())
    return RefuseMessage();
  NetLogPrintf(0, "Play : ChangeMount[%d][%d] slot %d to %d \n", unit->owner, unit->slot, equipmentSlot, id);
  // Under fog of war a unit of the other side counts as hidden here even when IsUnitVisible says
  // yes. The answer is taken once, before the change, and decides both the centring and the
  // redraw.
  const bool visible = IsUnitVisible(unit) && (unit->side == gViewSide || !gFogOfWar);
  if (show && visible)
    CentreViewOnHex(unit->x, unit->y);
  // The id must be in the unit before ChangeMount runs, since that call is given only the slot
  // number.
  if (equipmentSlot == 0)
    unit->ownEquipment = static_cast<u16>(id);
  else
    unit->transportEquipment = static_cast<u16>(id);
  ChangeMount(unit, equipmentSlot, false);
  // Comes after the change, so that the maps are filled for the unit with its new equipment.
  FillMoveMaps(unit, 255, 255);
  if (show && visible)
    DrawMapObjects(0, 1);
  return true;
}

// ---- DISEMBARK, EMBARK, SUPPLY ----

void MessageDisembark(const Unit* unit, int x, int y)
{
  if (AreGameActionsMuted())
    return;
  if (unit == nullptr)
    return;
  u8 payload[DISEMBARK_SIZE];
  PutUnitRef(payload, unit);
  // The coordinates follow the unit reference without padding, x in bytes 3 and 4, y in bytes 5
  // and 6.
  PutS16(payload + 3, x);
  PutS16(payload + 5, y);
  NetLogPrintf(0, "SEND : Disembark for [%d][%d] \n", unit->owner, unit->slot);
  SendGameAction(DISEMBARK, sizeof payload, payload);
}

bool PlayDisembark(int size, const u8* payload, int show)
{
  if (!CheckMessageSize(size, DISEMBARK_SIZE))
    return false;
  Unit* unit = GetMessageActingUnit(payload);
  const int x = GetS16(payload + 3), y = GetS16(payload + 5);
  if (unit == nullptr || !IsMessageHexOnMap(x, y) || !IsActingPlayerSender())
    return RefuseMessage();
  NetLogPrintf(0, "Play : Disembark[%d][%d] to %d,%d \n", unit->owner, unit->slot, x, y);
  // Centred before the unit disembarks, so the view goes to the hex it starts from.
  CentreOnUnit(unit, show);
  DisembarkUnit(unit, x, y, true);
  return true;
}

// The trace is used as the format itself, so it must hold exactly two integer conversions, the
// owner and then the slot.
static void SendUnitOnly(int type, const Unit* unit, const char* trace)
{
  if (AreGameActionsMuted() || unit == nullptr)
    return;
  u8 payload[UNIT_ONLY_SIZE];
  PutUnitRef(payload, unit);
  NetLogPrintf(0, trace, unit->owner, unit->slot);
  SendGameAction(type, sizeof payload, payload);
}

void MessageEmbark(const Unit* unit)
{
  SendUnitOnly(EMBARK, unit, "SEND : Embark for [%d][%d] \n");
}

void MessageSupply(const Unit* unit)
{
  SendUnitOnly(SUPPLY, unit, "SEND : Supply for [%d][%d] \n");
}

// The acting unit of an EMBARK or SUPPLY; null when refused.
static Unit* TakeUnitOnly(int size, const u8* payload, int show, const char* trace)
{
  if (!CheckMessageSize(size, UNIT_ONLY_SIZE))
    return nullptr;
  Unit* unit = GetMessageActingUnit(payload);
  if (unit == nullptr || !IsActingPlayerSender()) {
    // The refusal's result is dropped because a pointer is returned here; PlayEmbark and
    // PlaySupply turn the null into false.
    RefuseMessage();
    return nullptr;
  }
  NetLogPrintf(0, trace, unit->owner, unit->slot);
  CentreOnUnit(unit, show);
  return unit;
}

bool PlayEmbark(int size, const u8* payload, int show)
{
  Unit* unit = TakeUnitOnly(size, payload, show, "Play : Embark[%d][%d]\n");
  if (unit == nullptr)
    return false;
  EmbarkUnit(unit, true);
  return true;
}

bool PlaySupply(int size, const u8* payload, int show)
{
  Unit* unit = TakeUnitOnly(size, payload, show, "Play : Supply[%d][%d]\n");
  if (unit == nullptr)
    return false;
  DoResupply(unit, true);
  return true;
}

// ---- REPLACEMENTS ----

void MessageReplacements(const Unit* unit, int steps, int cost)
{
  if (AreGameActionsMuted())
    return;
  if (unit == nullptr)
    return;
  u8 payload[REPLACEMENTS_SIZE];
  // The fields do not start with the usual unit reference: the owner is byte 0, the steps byte 1,
  // and the slot only comes at bytes 4 and 5. PlayReplacement therefore looks the unit up from
  // separate fields.
  payload[0] = unit->owner;
  payload[1] = static_cast<u8>(steps);
  PutS16(payload + 2, unit->experience);
  PutS16(payload + 4, unit->slot);
  PutS16(payload + 6, cost);
  NetLogPrintf(0, "SEND : Replacements [%d][%d]\n", unit->owner, unit->slot);
  SendGameAction(REPLACEMENTS, sizeof payload, payload);
}

bool PlayReplacement(int size, const u8* payload, int show)
{
  if (!CheckMessageSize(size, REPLACEMENTS_SIZE))
    return false;
  Unit* unit = GetActingUnit(payload[0], GetS16(payload + 4));
  // An unsigned byte, so the steps cannot be negative. With strength 7 and a maximum of 10, 3
  // steps pass the check below and 4 are refused.
  const int steps = payload[1];
  const int experience = GetS16(payload + 2);
  const int cost = GetS16(payload + 6);
  // No more strength than the unit may hold, and no prestige gained by a negative price.
  if (unit == nullptr || unit->strength + steps > GetCappedMaxStrength(unit) || experience < 0 || cost < 0
      || !IsActingPlayerSender())
    return RefuseMessage();
  NetLogPrintf(0, "Play : Replacements[%d][%d] +%d \n", unit->owner, unit->slot, steps);
  CentreOnUnit(unit, show);
  // Experience and cost are passed on as the sender worked them out; nothing is recalculated here.
  TakeReplacements(unit, steps, experience, cost);
  // The resupply is part of this action: no SUPPLY message is sent for it, so it has to run here.
  DoResupply(unit, true);
  return true;
}

// ---- DESTROY_UNIT ----

void MessageDestroyUnit(const Unit* unit, int animate)
{
  if (AreGameActionsMuted())
    return;
  if (unit == nullptr)
    return;
  u8 payload[DESTROY_UNIT_SIZE];
  PutUnitRef(payload, unit);
  payload[3] = animate ? 1 : 0;
  NetLogPrintf(0, "SEND : Destroy [%d][%d] \n", unit->owner, unit->slot);
  SendGameAction(DESTROY_UNIT, sizeof payload, payload);
}

bool PlayDestroyUnit(int size, const u8* payload, int)
{
  if (!CheckMessageSize(size, DESTROY_UNIT_SIZE))
    return false;
  // Not the acting-unit lookup of the other appliers: the unit destroyed need not belong to the
  // current player, though the sender must still be the one whose turn it is.
  Unit* unit = GetMessageUnit(payload);
  if (unit == nullptr || !IsActingPlayerSender())
    return RefuseMessage();
  // Logged first, while the owner and slot can still be read from the unit.
  NetLogPrintf(0, "Play : DestroyUnit[%d][%d]\n", unit->owner, unit->slot);
  DestroyUnit(unit, false, true);
  return true;
}

// ---- SET_ACTIVE_UNIT ----

void MessageSetUnitActive(int player, int slot, int centre)
{
  if (AreGameActionsMuted())
    return;
  u8 payload[SET_ACTIVE_UNIT_SIZE];
  // Written by hand in the layout of a unit reference, because the caller has numbers and no Unit.
  payload[0] = static_cast<u8>(player);
  PutS16(payload + 1, slot);
  payload[3] = centre ? 1 : 0;
  NetLogPrintf(0, "SEND : SetUnitActive [%d][%d] \n", player, slot);
  SendGameAction(SET_ACTIVE_UNIT, sizeof payload, payload);
}

bool PlaySetActive(int size, const u8* payload, int)
{
  if (!CheckMessageSize(size, SET_ACTIVE_UNIT_SIZE))
    return false;
  const int player = payload[0], slot = GetS16(payload + 1);
  // The lookup serves only as a check; SetUnitActive takes the numbers themselves.
  if (GetActingUnit(player, slot) == nullptr || !IsActingPlayerSender())
    return RefuseMessage();
  NetLogPrintf(0, "Play : SetUnitActive[%d][%d]\n", player, slot);
  SetUnitActive(player, slot, payload[3] != 0, true);
  RequestRedraw(1);
  return true;
}

// ---- ABORT_MOVE ----

void MessageAbortMove(int player, int slot)
{
  if (AreGameActionsMuted())
    return;
  u8 payload[ABORT_MOVE_SIZE];
  payload[0] = static_cast<u8>(player);
  PutS16(payload + 1, slot);
  // Copies the state as it is at this moment, so the call must come while gUndoState still
  // describes the move being taken back.
  std::memcpy(payload + UNIT_REF_SIZE, &gUndoState, sizeof gUndoState);
  NetLogPrintf(0, "SEND : MessageAbortMove [%d][%d] \n", player, slot);
  SendGameAction(ABORT_MOVE, sizeof payload, payload);
}

bool PlayAbortMove(int size, const u8* payload, int)
{
  if (!CheckMessageSize(size, ABORT_MOVE_SIZE))
    return false;
  Unit* unit = GetMessageActingUnit(payload);
  UndoState state;
  // Copied into a local, since the payload is plain bytes with no promise of alignment for an
  // UndoState.
  std::memcpy(&state, payload + UNIT_REF_SIZE, sizeof state);
  // Checked before it replaces this machine's own undo state.
  if (unit == nullptr || !IsActingPlayerSender() || !CheckUndoState(unit, &state))
    return RefuseMessage();
  NetLogPrintf(0, "Play : AbortMove[%d][%d]\n", unit->owner, unit->slot);
  // Must be set before AbortMove, which is given only the unit and no state.
  gUndoState = state;
  AbortMove(unit, true);
  return true;
}
