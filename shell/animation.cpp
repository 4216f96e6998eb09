// animation.cpp -- move tracks, the animation tick, sprite turning and the fleeing corner.
//
// Owns gMoveTracks, gTrackStep, gAnimating and gTurboMove. Only the move and retreat loops
// advance tracks. Facings are reduced to 0-15 wherever a sprite takes one, so a bad facing
// from a file can never keep a turning loop going.
#include "shell/animation.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "game/air_missions.h"
#include "game/equipment.h"
#include "game/hex.h"
#include "game/player.h"
#include "game/spotting.h"
#include "game/unit.h"
#include "game/unit_shapes.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "shell/app_state.h"
#include "shell/frame_loop.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "shell/modal_loop.h"
#include "shell/sound_effects.h"
#include "shell/shape.h"
#include "shell/timed_wait.h"

MoveTrack gMoveTracks[MOVE_TRACKS];
s16 gTrackStep[MOVE_TRACKS];
u8 gAnimating = 0;
u8 gTurboMove = 0;

constexpr int FACINGS = 16;
constexpr int MOVE_SOUND_BASE = 1000;
constexpr int ROTATE_WAIT_MS = 25;
constexpr int RETREAT_WAIT_MS = 15;

static int NormaliseFacing(int facing)
{
  return ((facing % FACINGS) + FACINGS) % FACINGS;
}

static int GetFacingFrame(int facing)
{
  return facing <= 8 ? facing : FACINGS - facing;
}

// ---- directions --------------------------------------------------------------------------

u8 DirectionBetween(s16 x0, s16 y0, s16 x1, s16 y1)
{
  const int ax = std::abs(x1 - x0), ay = std::abs(y1 - y0);
  if (ax == 0 && ay == 0)
    return 0;
  int v = ax < ay ? 4 - (2 * ax) / ay : (2 * ay) / ax;
  if (x1 < x0)
    v = 8 - v;
  if (y1 > y0)
    v = 16 - v;
  return u8(v >= 16 ? 0 : v);
}

u8 RotToTarget(const Unit* unit, const Unit* target)
{
  if (unit == nullptr || target == nullptr)
    return 0;
  int ux = 0, uy = 0, tx = 0, ty = 0;
  HexToPixel(unit->x, unit->y, &ux, &uy);
  HexToPixel(target->x, target->y, &tx, &ty);
  const int direction = DirectionBetween(s16(ux), s16(uy), s16(tx), s16(ty));
  return u8((direction + 4) % FACINGS);
}

// ---- tracks ------------------------------------------------------------------------------

void ClearMoveTrack(int track)
{
  if (static_cast<unsigned>(track) >= unsigned(MOVE_TRACKS))
    return;
  std::memset(&gMoveTracks[track], 0, sizeof gMoveTracks[track]);
  gTrackStep[track] = 0;
}

static bool IsTrackRunning(int track)
{
  return gMoveTracks[track].count > 0 && gTrackStep[track] < gMoveTracks[track].count;
}

int FindFreeMoveTrack()
{
  for (int track = 0; track < MOVE_TRACKS; ++track)
    if (!IsTrackRunning(track))
      return track;
  return MOVE_TRACKS;
}

int FindTrackOfObject(int object)
{
  // A running track first: a cleared one also names object 0.
  for (int track = 0; track < MOVE_TRACKS; ++track)
    if (gMoveTracks[track].object == object && IsTrackRunning(track))
      return track;
  for (int track = 0; track < MOVE_TRACKS; ++track)
    if (gMoveTracks[track].object == object)
      return track;
  return MOVE_TRACKS;
}

// The unit the track moves, or null when its object is no unit object.
static Unit* GetTrackUnit(int track)
{
  const MapObject* object = GetUnitObject(gMoveTracks[track].object);
  return object != nullptr ? const_cast<Unit*>(GetObjectUnit(*object)) : nullptr;
}

// How the viewer sees the unit along a leg.
struct LegSight {
  const Unit* unit;
  bool recompute;   // the mover's own side moves: levels follow its hexes
  int level;
  int column, row;
};

static LegSight StartLegSight(const Unit* unit, int x0, int y0)
{
  LegSight sight{unit, false, unit->visibility & 0x0F, -1, -1};
  const Player* current = gCurrentPlayer >= 0 ? GetPlayerPtr(gCurrentPlayer) : nullptr;
  if (unit->side == gViewSide || !gFogOfWar) {
    sight.level = 4;
  } else if (current != nullptr && unit->side == current->side) {
    sight.recompute = true;
    MapPixelToHex(x0, y0, &sight.column, &sight.row);
    sight.level = ComputeVisibilityLevel(unit, sight.column, sight.row, true, false);
  }
  return sight;
}

static u8 FollowLegSight(LegSight& sight, int x, int y)
{
  int column = -1, row = -1;
  if (sight.recompute && MapPixelToHex(x, y, &column, &row) && (column != sight.column || row != sight.row)) {
    sight.column = column;
    sight.row = row;
    sight.level = ComputeVisibilityLevel(sight.unit, column, row, true, false);
  }
  return u8(sight.level);
}

// Spreads the pixels a leg lacks over the whole track, so its steps add up to the target.
static void SpreadTrackResidue(s8* steps, int count, int residue)
{
  if (residue == 0 || count <= 0)
    return;
  const int n = std::abs(residue), q = count / n;
  const int one = residue > 0 ? 1 : -1;
  for (int k = 0; k < n; ++k)
    steps[std::max(k * q - 1, 0)] = s8(steps[std::max(k * q - 1, 0)] + one);
}

void AppendTrackLeg(int track, int x0, int y0, int x1, int y1)
{
  if (static_cast<unsigned>(track) >= unsigned(MOVE_TRACKS))
    return;
  Unit* unit = GetTrackUnit(track);
  if (unit == nullptr)
    return;
  MoveTrack& t = gMoveTracks[track];
  const int nx = (x1 - x0) / TRACK_STEP_PIXELS, ny = (y1 - y0) / TRACK_STEP_PIXELS;
  if (nx == 0 && ny == 0)
    return;
  const int ax = std::abs(nx), ay = std::abs(ny);
  const int sx = nx >= 0 ? TRACK_STEP_PIXELS : -TRACK_STEP_PIXELS;
  const int sy = ny >= 0 ? TRACK_STEP_PIXELS : -TRACK_STEP_PIXELS;
  const int n = t.count;
  if (n < 0 || n >= MOVE_TRACK_STEPS || n + std::max(ax, ay) >= MOVE_TRACK_STEPS)
    return;
  const u8 facing = u8((DirectionBetween(s16(x0), s16(y0), s16(x1), s16(y1)) + 4) % FACINGS);
  LegSight sight = StartLegSight(unit, x0, y0);
  const bool xMajor = ax > ay;
  const int major = xMajor ? ax : ay, minor = xMajor ? ay : ax;
  const int majorStep = xMajor ? sx : sy, minorSign = xMajor ? sy : sx;
  s8* majorSteps = xMajor ? t.dx : t.dy;
  s8* minorSteps = xMajor ? t.dy : t.dx;
  int* majorPos = xMajor ? &x0 : &y0;
  int* minorPos = xMajor ? &y0 : &x0;
  int acc = 0;
  for (int i = n; i < n + major; ++i) {
    *majorPos += majorStep;
    majorSteps[i] = s8(majorStep);
    minorSteps[i] = 0;
    t.facing[i] = facing;
    acc += 256 * minor;
    if (4 * acc > 256 * major) {
      const int m = acc * minorSign / (256 * major);
      minorSteps[i] = s8(m);
      *minorPos += m;
      acc = 0;
    }
    t.sight[i] = FollowLegSight(sight, x0, y0);
  }
  t.count = s16(n + major);
  SpreadTrackResidue(t.dx, t.count, x1 - x0);
  SpreadTrackResidue(t.dy, t.count, y1 - y0);
}

void AddTrackLeg(int track, int x0, int y0, int x1, int y1)
{
  if (x0 != x1 || y0 != y1)
    AppendTrackLeg(track, x0, y0, x1, y1);
}

void AddHexLeg(int track, int column0, int row0, int column1, int row1)
{
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  HexToPixel(column0, row0, &x0, &y0);
  HexToPixel(column1, row1, &x1, &y1);
  AddTrackLeg(track, x0, y0, x1, y1);
}

void BuildMoveTrack(Unit* unit, int track)
{
  if (unit == nullptr || unit->status < US_ON_MAP || static_cast<unsigned>(track) >= unsigned(MOVE_TRACKS))
    return;
  if (GetUnitObject(unit->mapObject) == nullptr)
    return;   // no sprite to move
  // 1. A fresh track of the unit's object.
  ClearMoveTrack(track);
  gMoveTracks[track].object = unit->mapObject;
  // 2. The path holds 50 steps: a longer length would read the next slot's path.
  const int length = gUnitPathLength[track];
  if (length < 0 || length >= PATH_STEPS)
    return;
  // 3. From the start (the last step) to the destination (step 0).
  const PathStep* path = gUnitPaths[track];
  int column = unit->x, row = unit->y;
  for (int n = length; n >= 0; --n) {
    AddHexLeg(track, column, row, path[n].x, path[n].y);
    column = path[n].x;
    row = path[n].y;
    // Straight along a row or a diagonal: one leg over the middle hex, no zig-zag.
    if (n >= 2) {
      DirectionTo(path[n].x, path[n].y, path[n - 2].x, path[n - 2].y);
      if (gDirectionMask != 0)
        --n;
    }
  }
}

// ---- the tick ----------------------------------------------------------------------------

// Whether the step brings the sprite near the edge of the view in its direction.
static bool IsNearViewEdge(const MapObject& object, int dx, int dy)
{
  if (dx > 0 && object.x > gScrollX + (gViewRight - gViewLeft) - 59)
    return true;
  if (dx < 0 && object.x < gScrollX + 60)
    return true;
  if (dy > 0 && object.y > gScrollY + (gViewBottom - gViewTop) - 39)
    return true;
  return dy < 0 && object.y < gScrollY + 40;
}

// Moves the sprite one step; the view follows a shown, focused-or-listed sprite near its edge.
static void TakeTrackStep(int track, MapObject& object, bool* follow)
{
  MoveTrack& t = gMoveTracks[track];
  const int s = gTrackStep[track];
  object.x = s16(object.x + t.dx[s]);
  object.y = s16(object.y + t.dy[s]);
  SetObjectSight(t.object, t.sight[s]);
  if (IsNearViewEdge(object, t.dx[s], t.dy[s]))
    *follow = true;
  const u32 flags = object.flags;
  if (*follow && (flags & MO_ANIMATING) != 0 && (flags & MO_SHOWN) != 0 && (flags & MO_ALWAYS_SHOWN) == 0) {
    gScrollX = ClampScrollX(gScrollX + t.dx[s]);
    gScrollY = ClampScrollY(gScrollY + t.dy[s]);
  } else {
    *follow = false;
  }
  gTrackStep[track] = s16(s + 1);
}

int StepMoveTracks()
{
  int result = 0;
  bool follow = false;
  for (int track = 0; track < MOVE_TRACKS; ++track) {
    MoveTrack& t = gMoveTracks[track];
    // 1. Finished, or no unit to move.
    if (gTrackStep[track] < 0)
      gTrackStep[track] = t.count;
    if (gTrackStep[track] >= t.count)
      continue;
    MapObject* object = GetUnitObject(t.object);
    if (object == nullptr)
      continue;
    // 2. Not yet due.
    result = 1;
    const u32 elapsed = gFrameTime >= object->stepTime ? gFrameTime - object->stepTime : object->stepTime - gFrameTime;
    if (elapsed < TRACK_STEP_MS)
      continue;
    result = 2;
    object->stepTime = gFrameTime;
    // 3. A step when it faces the step's way, else a turning notch.
    const int s = gTrackStep[track];
    if (object->facing == t.facing[s]) {
      TakeTrackStep(track, *object, &follow);
    } else {
      int frame = 0;
      TurnObjectStep(t.object, t.facing[s], &frame);
    }
  }
  return result;
}

// ---- turning -----------------------------------------------------------------------------

// Half sizes from the unit graphic's frame; a frame without a size leaves them.
static void SetObjectHalfSizes(MapObject& object, int frame)
{
  s32 w = 0, h = 0;
  const int graphic = object.graphic;
  if (static_cast<unsigned>(graphic) >= unsigned(MAX_UNIT_SHAPES))
    return;
  if (GetShapeSize(&gUnitShapes[graphic], frame, &w, &h) && w > 0 && h > 0) {
    object.halfWidth = s16(w / 2);
    object.halfHeight = s16(h / 2);
  }
}

// Stores a facing in the object and its unit record.
static void StoreObjectFacing(MapObject& object, int facing)
{
  object.facing = s16(facing);
  if (object.kind != OBJECT_KIND_UNIT)
    return;
  SetObjectHalfSizes(object, GetFacingFrame(facing));
  if (Unit* unit = const_cast<Unit*>(GetObjectUnit(object)))
    unit->facing = s16(facing);
}

void TurnObjectStep(int object, int facing, int* frame)
{
  MapObject* target = GetMapObject(object);
  if (target == nullptr)
    return;
  const int t = NormaliseFacing(facing);
  int f = NormaliseFacing(target->facing);
  if (f > t)
    f = f - 8 > t ? f + 1 : f - 1;
  else if (f < t)
    f = f + 8 < t ? f - 1 : f + 1;
  f = NormaliseFacing(f);
  if (frame != nullptr)
    *frame = GetFacingFrame(f);
  StoreObjectFacing(*target, f);
}

void SetObjectFacing(int object, u8 facing)
{
  MapObject* target = GetMapObject(object);
  if (target == nullptr || target->facing == facing)
    return;
  StoreObjectFacing(*target, facing >= FACINGS ? 0 : facing);
}

// Attaches the unit's sprite unless it animates; its index when attached here, else -1.
static int AttachIfResting(const Unit* unit)
{
  if (unit == nullptr || GetUnitObject(unit->mapObject) == nullptr || IsObjectAnimating(unit->mapObject))
    return -1;
  AttachAnimObject(unit->mapObject, 0);
  return IsObjectAnimating(unit->mapObject) ? unit->mapObject : -1;
}

static bool TurnTowards(const Unit* unit, int facing)
{
  const MapObject* object = GetUnitObject(unit->mapObject);
  if (object == nullptr || object->facing == facing)
    return false;
  int frame = 0;
  TurnObjectStep(unit->mapObject, facing, &frame);
  return true;
}

void RotateUnitsToFace(Unit* attacker, Unit* defender)
{
  if (attacker == nullptr || defender == nullptr)
    return;
  // 1. Both sprites animate while they turn.
  const int attachedA = AttachIfResting(attacker);
  const int attachedD = AttachIfResting(defender);
  // 2. The facings wanted; artillery and air defence fire without making the target turn.
  const int a = RotToTarget(attacker, defender), b = RotToTarget(defender, attacker);
  const Equipment* equipment = GetEquipmentPtr(attacker->currentEquipment);
  const bool defenderTurns =
      equipment == nullptr || (equipment->equipClass != CLASS_ARTILLERY && equipment->equipClass != CLASS_AIR_DEFENSE);
  // 3. A notch each every 25 ms until both face their targets.
  for (;;) {
    gAnimating = 2;
    PumpMessagesOnce();
    bool turned = TurnTowards(attacker, a);
    if (defenderTurns && TurnTowards(defender, b))
      turned = true;
    if (!turned)
      break;
    WaitMs(ROTATE_WAIT_MS, 0);
  }
  // 4. Back onto the map.
  gAnimating = 0;
  if (attachedA >= 0)
    DetachAnimObject(attachedA);
  if (attachedD >= 0)
    DetachAnimObject(attachedD);
  RequestRedraw(1);
}

void RotateUnitToFace(Unit* unit, const Unit* target)
{
  if (unit == nullptr || target == nullptr)
    return;
  if (CentreViewOnObject(unit->mapObject, 0))
    RequestRedraw(1);
  if (unit->x == target->x && unit->y == target->y)
    return;
  const int attached = AttachIfResting(unit);
  const int facing = RotToTarget(unit, target);
  do {
    PumpMessagesOnce();
  } while (TurnTowards(unit, facing));
  // The unit may be a combat's working copy, written back over the record afterwards: it
  // must carry the facing its sprite took, or record and sprite part.
  if (const MapObject* object = GetUnitObject(unit->mapObject))
    unit->facing = object->facing;
  if (attached >= 0)
    DetachAnimObject(attached);
}

// ---- the fleeing corner ------------------------------------------------------------------

// With an aircraft about, a corner nearer to it than to the unit is no refuge.
static bool IsCornerNearerToReference(int column, int row, int refX, int refY, int distance)
{
  return gMissionAircraft != nullptr && HexSpan(column, row, refX, refY) < distance;
}

u8 FindMapCornerHex(const Unit* unit, int* column, int* row)
{
  if (unit == nullptr || unit->status < US_ON_MAP || gMapWidth < 3 || gMapHeight < 3)
    return 0;
  // 1. The aircraft the unit flees from, or the top-left corner.
  const int refX = gMissionAircraft != nullptr ? gMissionAircraft->x : 1;
  const int refY = gMissionAircraft != nullptr ? gMissionAircraft->y : 1;
  const int w = gMapWidth, h = gMapHeight;
  // 2. The nearest reachable corner that is not nearer to the aircraft.
  const int corners[4][2] = {{1, 1}, {1, h - 2}, {w - 2, 1}, {w - 2, h - 2}};
  int best = 255, answerX = 1, answerY = 1;
  for (const auto& corner : corners) {
    if (GetMoveCost(corner[0], corner[1]) == 255)
      continue;
    const int d = HexSpan(corner[0], corner[1], unit->x, unit->y);
    if (d < best && !IsCornerNearerToReference(corner[0], corner[1], refX, refY, d)) {
      answerX = corner[0];
      answerY = corner[1];
      best = d;
    }
  }
  // 3. Else the reachable hex farthest from the aircraft on the unit's far side.
  if (best == 255) {
    const int x0 = refX > unit->x ? 1 : unit->x, x1 = refX > unit->x ? unit->x : w - 2;
    const int y0 = refY > unit->y ? 1 : unit->y, y1 = refY > unit->y ? unit->y : h - 2;
    int farthest = -1;
    for (int x = std::max(x0, 1); x <= std::min(x1, w - 2); ++x)
      for (int y = std::max(y0, 1); y <= std::min(y1, h - 2); ++y)
        if (GetMoveCost(x, y) != 255 && HexSpan(x, y, refX, refY) >= farthest) {
          farthest = HexSpan(x, y, refX, refY);
          answerX = x;
          answerY = y;
        }
  }
  *column = answerX;
  *row = answerY;
  return 1;
}

// ---- the move and retreat loops ----------------------------------------------------------

static bool IsUnitSeenByViewer(const Unit* unit)
{
  return unit->side == gViewSide || (unit->visibility & 0x0F) >= 2 || !gFogOfWar;
}

// Puts a sprite cut short by a click on its unit's hex and ends its track.
static void FinishMoveAtOnce(Unit* unit, MapObject& object, int track)
{
  int px = 0, py = 0;
  HexToPixel(unit->x, unit->y, &px, &py);
  DebugPrint("gTurboMove = %d,%d vs. %d,%d \n", object.x, object.y, px, py);
  object.x = s16(px);
  object.y = s16(py);
  ClearMoveTrack(track);
}

u8 AnimateUnitMove(Unit* unit)
{
  MapObject* object = unit != nullptr ? GetUnitObject(unit->mapObject) : nullptr;
  const int track = unit != nullptr ? unit->pathSlot : MOVE_TRACKS;
  if (object == nullptr || track >= MOVE_TRACKS)
    return 0;
  // 1. The sprite leaves the map surface; the sound starts once it can be seen.
  if (!IsObjectAnimating(unit->mapObject))
    AttachAnimObject(unit->mapObject, 1);
  gAnimating = 1;
  const Equipment* equipment = GetEquipmentPtr(unit->currentEquipment);
  const int sound = MOVE_SOUND_BASE + (equipment != nullptr ? equipment->moveSound : 0);
  int sample = IsUnitSeenByViewer(unit) ? PlaySoundEffect(sound, 1) : -1;
  gTurboMove = 0;
  object->flags |= MO_MOVING;
  // 2. Step and draw until the track ends or a click cuts it short.
  for (;;) {
    const int result = StepMoveTracks();
    gAnimating = u8(result);
    if (result == 0 || gTurboMove)
      break;
    if (sample < 0 && IsUnitSeenByViewer(unit))
      sample = PlaySoundEffect(sound, 1);
    PumpMessagesOnce();
    if (result == 1)
      plat::SleepMs(1);   // nothing due yet
    gFrameTime = plat::TimeMs();
  }
  const bool cut = gTurboMove != 0 && IsTrackRunning(track);
  if (cut)
    FinishMoveAtOnce(unit, *object, track);
  // 3. Silence, the resting look.
  if (sample >= 0)
    StopSoundEffect(sample);
  object->flags &= ~MO_MOVING;
  gAnimating = 0;
  return cut ? 1 : 0;
}

void AnimateRetreatTrack(Unit* unit)
{
  if (unit == nullptr || GetUnitObject(unit->mapObject) == nullptr || unit->pathSlot >= MOVE_TRACKS)
    return;
  if (!IsObjectAnimating(unit->mapObject))
    AttachAnimObject(unit->mapObject, 1);
  gAnimating = 1;
  for (;;) {
    const int result = StepMoveTracks();
    gAnimating = u8(result);
    if (result == 0)
      break;
    WaitMs(RETREAT_WAIT_MS, 1);
    gFrameTime = plat::TimeMs();
  }
  gAnimating = 0;
}
