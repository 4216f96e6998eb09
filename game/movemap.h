// movemap.h -- move maps, movement costs and unit paths.
//
// One move map exists at a time: gMoveMap holds, for the unit it was built for, the
// movement left on arriving at each hex, the obstacles, zones of control and contacts, and
// the ground and air occupant of every hex. FillMoveMaps rebuilds it; GetUnitPath walks it
// back from a destination; MoveUnit puts a unit at the end of its path. Main thread only.
#pragma once

#include <cstddef>

#include "game/unit.h"
#include "platform/types.h"

constexpr int MOVEMAP_SIZE = 50;          // gMoveMap is 50 x 50; only 45 x 40 are used
constexpr int MOVE_TRACKS = 10;           // move-animation slots, also path slots
constexpr int PATH_STEPS = 50;            // steps per path: at most 49 moves
constexpr int MOVE_QUEUE_SIZE = 6 * 45 * 40 + 1;   // a fill can never push more
constexpr int MOVE_COST_TERRAINS = 20;
constexpr int MOVE_COST_MODES = 12;

constexpr u8 MOVE_COST_ALL = 254;          // enterable only as a first step, with all points
constexpr u8 MOVE_COST_IMPASSABLE = 255;
constexpr u8 MOVE_DIR_START = 8;           // back direction of the unit's own hex
constexpr u8 OCCUPANT_NONE = 0xFF;

// MoveCell.state: low byte = movement left on arrival, high byte = these flags.
enum : u16 {
  MC_UNREACHED = 0x100,      // passable and not yet reached
  MC_NO_SET_DOWN = 0x200,    // an air transport may not set down here
  MC_CONTACT = 0x800,        // next to a hidden enemy or inside a hidden air defence's range
  MC_HIDDEN_ENEMY = 0x1000,  // a hidden enemy stands here
  MC_FRIEND = 0x2000,        // held by a friend of the same layer: may be crossed, not ended in
  MC_ZONE = 0x4000,          // zone of control of a visible enemy: the move stops here
  MC_IMPASSABLE = 0xFFFF,
};

#pragma pack(push, 1)
struct MoveOccupant {
  u8 player;   // 0-3, OCCUPANT_NONE = none
  u8 slot;
};

struct MoveCell {
  u16 state;                 // see MC_ flags
  u8 backDir;                // 0-7 toward the hex the best path came from, 8 on the start
  MoveOccupant ground;       // layer 0
  MoveOccupant air;          // layer 1
  u8 padding;                // keeps the cell at 8 bytes; the map is never saved
};

struct PathStep {
  s16 x;
  s16 y;
  u8 dir;   // direction from the step nearer the destination to this one
};

struct MoveQueueEntry {
  u8 x;
  u8 y;
  u8 mp;
};

struct HexPos {
  s16 x;
  s16 y;
};

struct SurpriseContact {
  u8 flag;     // 1 when a hidden unit was met
  u8 player;
  u8 slot;
};
#pragma pack(pop)
static_assert(sizeof(MoveCell) == 8);
static_assert(offsetof(MoveCell, ground) == 3);
static_assert(offsetof(MoveCell, air) == 5);
static_assert(sizeof(PathStep) == 5);
static_assert(sizeof(MoveQueueEntry) == 3);

extern MoveCell gMoveMap[MOVEMAP_SIZE][MOVEMAP_SIZE];   // [row y][column x]
extern MoveQueueEntry gMoveQueue[MOVE_QUEUE_SIZE];      // ascending by mp; pop the last
extern int gMoveQueueCount;
extern u16 gUnmovedMP;                                  // movement the unit starts with
extern PathStep gUnitPaths[MOVE_TRACKS][PATH_STEPS];    // step 0 = destination
extern s16 gUnitPathLength[MOVE_TRACKS];                // index of the last step (the start)
extern HexPos gContactHex;                              // the hex beyond a cut move
extern SurpriseContact gSurpriseContact;
extern u8 gHiddenADAContact;                            // an air unit's move was cut

extern const u8 gMoveCostTable[MOVE_COST_TERRAINS][MOVE_COST_MODES][2];
extern const u8 gRoadMoveCost[MOVE_COST_MODES][2];

// GetUnitPath results.
enum : int { PATH_COMPLETE = 0, PATH_CONTACT = 1, PATH_HIDDEN_ENEMY = 2, PATH_UNREACHABLE = 3 };

// Every cell all ones: impassable, no occupants. The map then belongs to no unit.
void ClearMoveMap();

// ClearMoveMap, then every unit on the map of every in-game player as the occupant of its
// hex's layer. After moves, placements and loads, so that screens find units by hex.
void RebuildOccupancy();

// No unit is active (gCurrentUnit = -1), then RebuildOccupancy.
void DeselectUnit();

// Builds the move map of a unit on the map, leaving (skipPlayer, skipSlot) out of the
// occupancy (255, 255: nobody). A unit that moved, is finished or may not move gets the
// obstacles and occupants but no reachable hex. Nothing for a null unit or one off the map.
void FillMoveMaps(const Unit* unit, int skipPlayer, int skipSlot);

// True when the current move map was last built by FillMoveMaps for this unit, on the hex
// where it stands now.
bool IsMoveMapOfUnit(const Unit* unit);

// Movement left on arriving at (x, y); 255 outside the map, impassable, unreached or held
// by a friend of the same layer. The unit's own hex gives its full movement.
int GetMoveCost(int x, int y);

// Cell of (x, y), or null outside 50 x 50.
MoveCell* GetMoveCell(int x, int y);

// The unit recorded in layer 0 (ground) or 1 (air) of the hex; false for none, another
// layer or a hex outside the move map.
bool GetMoveCellOccupant(int x, int y, int layer, int* player, int* slot);

// Builds the unit's path from (startX, startY) to (destX, destY) in its path slot: one of
// PATH_*. A move map that is not this unit's is rebuilt once; the walk never loops and a
// path never holds more than 49 moves (a longer one ends at the 49th).
int GetUnitPath(int destX, int destY, int startX, int startY, Unit* unit, bool retry);

// Moves the unit toward (destX, destY) along its path (direct: one step, always complete),
// zeroes its entrenchment and puts it on the path's last reachable hex. True when a move
// track was built for the animation (animate set and a path found). A unit off the map, or
// with no free move track, stays untouched.
bool MoveUnit(int player, int slot, int destX, int destY, bool direct, bool animate,
              bool retry);

// 40 while the unit flees an air mission (UF_FLEEING), else its movement left.
int GetMovementPoints(const Unit* unit);

// True when the unit's leader lets it cross this rough terrain as Clear.
bool IgnoresTerrain(const Unit* unit, int terrain);
