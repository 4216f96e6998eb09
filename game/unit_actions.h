// unit_actions.h -- a unit's actions on the map: the finished move with its end of action,
// the undo of the last move, the retreat move, changing between own and transport
// equipment, and embarking on and disembarking from air and sea transports.
//
// Actions that the other machines repeat take fromMessage (set by the network applier:
// act, send nothing). Main thread only; the move animation runs its own message loop, in
// which a map click only sets gTurboMove.
#pragma once

#include <cstddef>

#include "game/scenario.h"
#include "game/unit.h"
#include "platform/types.h"

constexpr int MAX_DISEMBARK_HEXES = 9;

#pragma pack(push, 1)
// The active unit before its last action; also the ABORT_MOVE payload (a wire format).
struct UndoState {
  s16 objectX;              // map object pixel position and facing
  s16 objectY;
  s16 objectFacing;
  u16 currentEquipment;
  u16 equipment[2];         // own, transport
  s16 x;
  s16 y;
  u8 movementLeft;
  u8 entrenchment;
  u8 entrenchPoints;
  u8 captured;              // the move captured a hex (set by CaptureHex)
  s16 capturedX;
  s16 capturedY;
  s16 capturedPrestige;     // prestige the capture paid
  u32 flags;
  ScenarioHex capturedCell; // the captured hex before the capture
};

struct DisembarkHex {
  s16 x;                    // 0xFF bytes (-1) when empty
  s16 y;
};
#pragma pack(pop)
static_assert(sizeof(UndoState) == 36);
static_assert(offsetof(UndoState, currentEquipment) == 0x06);
static_assert(offsetof(UndoState, x) == 0x0c);
static_assert(offsetof(UndoState, movementLeft) == 0x10);
static_assert(offsetof(UndoState, captured) == 0x13);
static_assert(offsetof(UndoState, capturedPrestige) == 0x18);
static_assert(offsetof(UndoState, flags) == 0x1a);
static_assert(offsetof(UndoState, capturedCell) == 0x1e);

extern UndoState gUndoState;
extern DisembarkHex gDisembarkHexes[MAX_DISEMBARK_HEXES];
extern u8 gDisembarkHexCount;

// Undo ------------------------------------------------------------------------------

// Snapshot of the active unit (slot gCurrentUnit of gCurrentPlayer) with the capture
// fields clear; any other unit is ignored.
void SaveUndoState(Unit* unit);

// True when state may be applied to the unit: equipment ids within the database, the
// current one its own or its transport, the hex and any captured hex on the map, and a
// captured cell whose fields a scenario file could hold. Logs an
// "ERROR : " line otherwise. For states that arrive from the network.
bool CheckUndoState(const Unit* unit, const UndoState* state);

// Puts the unit back as gUndoState holds it, with a recorded capture taken back (cell,
// prestige, dossier count). False (nothing changed) when the state does not check.
bool RestoreUndoState(Unit* unit);

// Undoes the unit's last move (RestoreUndoState, view, move map, redraw); unless
// fromMessage sends ABORT_MOVE. Clears gCanUndoMove.
void AbortMove(Unit* unit, bool fromMessage);

// Moves ----------------------------------------------------------------------------

// The player's move to (x, y): the unit becomes active, its undo state is saved, it moves
// along its path with the animation, sends MOVE_UNIT (with send) and ends its action;
// called locally, adjacent enemies may then give reaction fire. True when the unit moved
// (or already stood there) and is still on the map. Refused for a unit that is not the
// current player's.
bool MoveUnitComplete(Unit* unit, int x, int y, bool send, bool fromMessage);

// The same move without the animation, for a received move that is not shown.
bool MoveUnitNoShow(Unit* unit, int x, int y, bool fromMessage);

// A retreat move straight to (x, y), shown with a 15 ms step; entrenchment is lost.
void AnimateRetreat(Unit* unit, int x, int y);

// The end of a move (moved) or an attack: spotting along the path, movement left and the
// turn flags, capture of the hex and the victory check, an ambush by a hidden enemy that
// the move met, and fire of hidden air defence at an aircraft whose move was cut.
void EndUnitAction(Unit* unit, bool moved, bool fromMessage);

// True when the viewer sees the unit: its side is viewed, it is seen (level 2 or more) or
// fog of war is off.
bool IsUnitVisible(const Unit* unit);

// Adjacent enemy units whose leader gives reaction fire attack the unit that moved.
void ReactionFireOnMove(Unit* unit);

// Mounts -----------------------------------------------------------------------------

// Makes equipment slot 0 (own) or 1 (transport) current, with full movement; with send,
// sends CHANGE_MOUNT. Nothing for another slot or a slot without equipment.
void ChangeMount(Unit* unit, int equipmentSlot, bool send);

// Whether the unit may embark (slot 1: on its side's Airfield or on a Port, with a
// transport left in the pool) or leave its transport (slot 0) where it stands now.
bool CanChangeMount(const Unit* unit, int equipmentSlot);

// Lists in gDisembarkHexes where the unit may leave its air or sea transport; false when
// there is none.
bool FindDisembarkHexes(const Unit* unit);

// The unit leaves its transport onto (x, y), which must be one FindDisembarkHexes lists:
// the transport goes back to the pool and the unit is finished. Unless fromMessage sends
// DISEMBARK.
void DisembarkUnit(Unit* unit, int x, int y, bool fromMessage);

// The unit boards the nation's air transport (on an Airfield) or sea transport (on a Port),
// taken from its owner's pool, with full movement. Unless fromMessage sends EMBARK. False
// when CanChangeMount(unit, 1) refuses or the unit already rides its transport.
bool EmbarkUnit(Unit* unit, bool fromMessage);
