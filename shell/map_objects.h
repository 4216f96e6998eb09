// map_objects.h -- the 400 map objects (unit sprites and short effects), drawn at rest into
// the map surface and, while they animate, onto the back buffer.
//
// Every object owns a small surface that keeps the map pixels under it: before objects are
// redrawn the saved pixels go back, so the map surface never needs rebuilding. At most ten
// objects animate (gActiveObjects; slot 0 is the focus): they are kept out of the map surface
// and drawn over the map view on every full frame. An object sits in at most one slot.
// Main thread only.
#pragma once

#include <memory>

#include "platform/display.h"
#include "platform/types.h"

struct ShapeTable;
struct Unit;

constexpr int MAX_MAP_OBJECTS = 400;
constexpr int MAX_ACTIVE_OBJECTS = 10;
constexpr s16 EFFECT_FINISHED = 5000;   // an effect's graphic once it has played
constexpr int UNIT_OBJECT_MIN_WIDTH = 80;
constexpr int UNIT_OBJECT_MIN_HEIGHT = 60;
constexpr int CONTACT_MARKER_FRAME = 35;   // of the mouse shapes: an unidentified enemy

// MapObject::flags
enum : u32 {
  MO_DRAWN = 0x0001,         // drawn on the map surface this time
  MO_ANIMATING = 0x0002,     // in gActiveObjects
  MO_SAVED = 0x0004,         // its background is saved
  MO_BLINKING = 0x0008,      // animating: drawn while blink counter % 14 < 5
  MO_HIDDEN = 0x0010,        // not drawn under fog of war
  MO_IN_USE = 0x0020,
  MO_SHOWN = 0x0040,         // shown while animating
  MO_NO_FOLLOW = 0x0080,     // the view does not follow it
  MO_ALWAYS_SHOWN = 0x0100,  // shown while animating whatever its visibility
  MO_TRANSLUCENT = 0x0200,   // drawn at 60 percent
  MO_MOVING = 0x0400,        // shows the equipment's move icon
};

enum : s16 { OBJECT_KIND_UNIT = 0, OBJECT_KIND_EFFECT = 1 };

struct ObjectRect {
  s32 left, top, right, bottom;
};

// In memory only: never written to a file.
struct MapObject {
  u32 stepTime;                 // gFrameTime of its last animation step or turn
  u32 flags;                    // MO_*
  s16 x, y;                     // map-pixel centre (units) or anchor (effects)
  ObjectRect pageRect[2];       // where it was last drawn on each flipping page
  s16 halfWidth, halfHeight;    // anchor offsets of the sprite
  s32 width, height;            // size of its background surface
  s16 graphic;                  // unit: gUnitShapes index; effect: current frame
  s16 facing;                   // 0-15
  s16 kind;                     // OBJECT_KIND_*
  ObjectRect backRect;          // the map rectangle its background holds
  std::unique_ptr<plat::Surface> background;
  s16 owner, slot;              // unit objects
  u8 mirrored;                  // effects
  const ShapeTable* frames;     // effects
  s16 blinkCounter;
};

extern MapObject gMapObjects[MAX_MAP_OBJECTS];
extern s16 gActiveObjects[MAX_ACTIVE_OBJECTS];   // object indexes, -1 empty
extern u8 gShowUnitStrength;                     // strength boxes and marks drawn (initial 1)

// ---- the table ----
void ClearMapObjects();      // every object freed and zeroed
void ClearActiveObjects();   // every slot empty
MapObject* GetMapObject(int index);      // null outside 0-399
u32* GetMapObjectFlags(int index);       // null outside 0-399
// The unit object of index, or null (free, an effect, out of range).
MapObject* GetUnitObject(int index);
const Unit* GetObjectUnit(const MapObject& object);   // a unit object's unit, or null

// The first free object with a w x h background surface; -1 when none is free or the
// surface cannot be made. With no display open the object has no surface (nothing draws it).
int CreateObjectBackBuffer(int w, int h);
// Frees the object and its surface and empties every slot that names it; -1 does nothing.
void FreeObjectBackBuffer(int index);

// The object becomes the sprite of unit (player, slot): kind unit, blink counter 0.
void LinkMapObjectToUnit(int index, int player, int slot);
// A unit object restored from a save: its facing (reduced to 0-15), out of the animating
// list, the anchor (hotX, hotY).
void SetRestoredMapObject(int index, int facing, int hotX, int hotY);

// The moving look (the equipment's move icon) on or off.
void SetObjectMoving(int index, u8 moving);
// Position (map pixels) and facing of an object; zeros for none.
void GetMapObjectPosition(int index, s16* x, s16* y, s16* facing);
void SetMapObjectPosition(int index, int x, int y, int facing);
// A unit object's graphic (gUnitShapes index) and the anchor from its frame 4.
void SetUnitObjectShape(int index, int shape);

// ---- backgrounds ----
void SaveObjectBackground(int x, int y, int index);
void SaveAllObjectBackgrounds();
void RestoreObjectBackground(int index);
void RestoreAllObjectBackgrounds();

// ---- drawing at rest ----
// Restores the backgrounds (unless mapIsClean), runs gShadeRefresh (runShading), saves them
// again and draws every shown object at rest: ground units first, then air units and effects.
void DrawMapObjects(int mapIsClean, int runShading);
void DrawUnitObject(int index);
void DrawEffectObject(int index);

// ---- animating ----
// Into the animating list (focus: slot 0) and out of the map surface. No free slot: nothing.
void AttachAnimObject(int index, u8 focus);
// Out of the list and back into the map surface.
void DetachAnimObject(int index);
bool IsObjectAnimating(int index);
// The animating objects onto the back buffer, each first erased from its page rectangle. 1.
u8 DrawActiveObjects();
void DrawAnimatedUnit(int x, int y, int index);
void DrawAnimatedEffect(int x, int y, int index);
// A unit's seen level (both nibbles); shows or hides its animating sprite, and draws the
// view to a unit that comes into sight.
void SetObjectSight(int index, int level);

// The muzzle-fire and explosion effects of a unit object; 0 when no effect could be played.
u8 AnimateFiring(int index);
u8 AnimateDestroyed(int index);

// ---- descriptions ----
// The unit's name, class and entrenchment: in the status line (compact, or hint boxes off)
// or in a hint box above the hex under the mouse, kept inside the map view.
void ShowUnitHint(const Unit* unit, u8 compact);
// The combat prediction's hover: the defender described (the strengths are not shown).
void ShowUnitCombatHint(const Unit* unit, int attackerStrength, int defenderStrength);

// ---- the view ----
// Centres the view on the object unless it lies well inside (force: always). 1 when moved.
u8 CentreViewOnObject(int index, u8 force);
void CentreViewOnPixel(int px, int py);
void CentreViewOnHex(int column, int row);
// Centres on the first hex (row by row) where the unit may be placed, unless one such hex
// already lies inside the view.
void CentreViewOnFirstMatch(const Unit* unit);
// Centres on attacker and defender unless both lie well inside. 1 when moved.
u8 CentreViewOnPair(const Unit* a, const Unit* b);
