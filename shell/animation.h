// animation.h -- move, turn and retreat animations: the ten move tracks, the animation tick,
// sprite turning and the direction and facing arithmetic of every sprite.
//
// A direction is 0-15 sixteenths of a turn counter-clockwise on the screen (0 east, 4 north);
// a facing is counted from south: facing = (direction + 4) mod 16. A track is the whole pixel
// path of one move, built once when the move starts; each tick adds one 4-pixel step (or one
// turning notch) per sprite, at most once per 10 ms. Track k is also path slot k.
// Main thread only.
#pragma once

#include <cstddef>

#include "game/movemap.h"
#include "platform/types.h"

struct Unit;

constexpr int MOVE_TRACK_STEPS = 1000;
constexpr int TRACK_STEP_PIXELS = 4;
constexpr u32 TRACK_STEP_MS = 10;

#pragma pack(push, 1)
struct MoveTrack {
  s16 object;                     // map object moved
  s16 count;                      // steps, 0-999
  s8 dx[MOVE_TRACK_STEPS];
  s8 dy[MOVE_TRACK_STEPS];
  u8 facing[MOVE_TRACK_STEPS];    // facing the sprite needs before the step
  u8 sight[MOVE_TRACK_STEPS];     // visibility level 0-4 after the step
};
#pragma pack(pop)
static_assert(sizeof(MoveTrack) == 4004);
static_assert(offsetof(MoveTrack, dx) == 4);

extern MoveTrack gMoveTracks[MOVE_TRACKS];
extern s16 gTrackStep[MOVE_TRACKS];   // next step of each track; at count or beyond: finished
// 0 no animation; 1 a move runs, nothing changed in the last tick; 2 a sprite moved or
// turned (the frame loop then draws full frames).
extern u8 gAnimating;
extern u8 gTurboMove;   // a map click during a move: the move ends at once

// Direction 0-15 from (x0, y0) toward (x1, y1); 0 for the same point.
u8 DirectionBetween(s16 x0, s16 y0, s16 x1, s16 y1);
// The facing with which unit looks at target (0 for a null unit; 4 on one hex).
u8 RotToTarget(const Unit* unit, const Unit* target);

void ClearMoveTrack(int track);   // a track above 9 is ignored
int FindFreeMoveTrack();          // first track empty or finished; 10 when all run
// The running track of the object, else the first track naming it (cleared tracks name
// object 0); 10 for none.
int FindTrackOfObject(int object);
// Appends a straight leg between two map pixels; a leg that would reach 1000 steps is
// dropped whole. AddTrackLeg skips equal points; AddHexLeg joins two hex centres.
void AppendTrackLeg(int track, int x0, int y0, int x1, int y1);
void AddTrackLeg(int track, int x0, int y0, int x1, int y1);
void AddHexLeg(int track, int column0, int row0, int column1, int row1);
// The track of the unit's stored path (gUnitPaths[track]); nothing for a unit off the map
// or without a map object, a track above 9, or a path length outside 0-49.
void BuildMoveTrack(Unit* unit, int track);

// One tick over all tracks: 0 none has steps left, 2 the last running track moved or
// turned, 1 it was not yet due.
int StepMoveTracks();
// Turns the object one notch the shorter way toward facing; the frame shown is written out.
void TurnObjectStep(int object, int facing, int* frame);
// Attacker and defender turn toward each other, a notch every 25 ms (an Artillery or Air
// Defense attacker turns alone).
void RotateUnitsToFace(Unit* attacker, Unit* defender);
// The unit turns toward target, a notch per drawn frame.
void RotateUnitToFace(Unit* unit, const Unit* target);
// Sets a sprite's facing at once (16 or more becomes 0).
void SetObjectFacing(int object, u8 facing);
// Where a fleeing unit goes; 0, outputs untouched, for a null unit, one off the map, or a
// map with no interior hex.
u8 FindMapCornerHex(const Unit* unit, int* column, int* row);

// The move animation of a unit whose track MoveUnit built (its path slot): the sprite
// joins the animating list (focused) unless it is there, the move sound loops while it is
// seen, and frames are drawn until the track ends or a map click sets gTurboMove; then the
// sprite stands on its final hex and the track is cleared. The object stays in the
// animating list: the caller takes it out (DetachAnimObject). 1 when cut short.
u8 AnimateUnitMove(Unit* unit);
// The retreat loop: steps the unit's track with 15 ms waits until it ends (the sprite joins
// the animating list unless it is there; the caller takes it out).
void AnimateRetreatTrack(Unit* unit);
