// map_objects.cpp -- map objects: unit sprites and effects, their saved backgrounds, the
// animating list and the view centring.
//
// Owns gMapObjects, gActiveObjects and gShowUnitStrength. Objects at rest are part of the
// map surface (DrawMapObjects); animating ones are drawn by DrawActiveObjects every full
// frame. Every frame read goes through GetShapeItem: a missing frame draws nothing.
#include "shell/map_objects.h"

#include <algorithm>
#include <cstring>

#include "game/campaign_progress.h"
#include "game/combat_values.h"
#include "game/equipment.h"
#include "game/hex.h"
#include "game/leaders.h"
#include "game/movemap.h"
#include "game/placement.h"
#include "game/player.h"
#include "game/spotting.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "game/unit_shapes.h"
#include "platform/debug_log.h"
#include "screens/main_map.h"
#include "shell/app_state.h"
#include "shell/dirty_rects.h"
#include "shell/display_surfaces.h"
#include "shell/draw_context.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/interface_shapes.h"
#include "shell/map_surface.h"
#include "shell/sound_effects.h"
#include "shell/screen.h"
#include "shell/shape.h"
#include "shell/text_draw.h"
#include "shell/timed_wait.h"

// Keeps a fixed table of map sprites and paints them in two ways. Objects at rest go into
// gMapSurface through DrawMapObjects, which puts back the pixels saved under them, saves afresh
// and draws again; objects listed in gActiveObjects are left out there and are painted over the
// landscape by DrawActiveObjects. AttachAnimObject and DetachAnimObject move an object between the
// two and redraw the map surface, so that its picture is not in both. Firing and explosions build
// on this: they attach the unit, create a temporary effect object, step its graphic between waits,
// then detach and free it. A unit object holds its owner and slot, and the unit is looked up from
// these on each use.
MapObject gMapObjects[MAX_MAP_OBJECTS];
// Holds indices into gMapObjects. A free slot must be -1, since a zero would name object 0. Slot 0
// belongs to the focused object, the others to ordinary attaches.
s16 gActiveObjects[MAX_ACTIVE_OBJECTS] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
u8 gShowUnitStrength = 1;

constexpr int UNIT_ANIM_MARGIN = 20;      // room for boxes and marks around a moving unit
constexpr int STRENGTH_FRAMES_PER_OWNER = 66;
// Three looks of 22 frames make up the 66 frames of an owner; GetStrengthFrame picks the look.
constexpr int STRENGTH_VARIANT = 22;      // frames per look: strength 0-21
constexpr int ATTACK_MARK_FRAME = 16;
constexpr int EXPLOSION_FRAMES = 13;
constexpr int EFFECT_WAIT_MS = 25;
constexpr int FIRE_SOUND_BASE = 2000;
constexpr int DEATH_SOUND_BASE = 3000;

// ---- the table ---------------------------------------------------------------------------

void ClearMapObjects()
{
  // Assigning a fresh object also releases the background surface the old one held. The active
  // list is emptied as well, because its indices would otherwise name cleared objects.
  for (MapObject& object : gMapObjects)
    object = MapObject{};
  ClearActiveObjects();
}

void ClearActiveObjects()
{
  std::fill(std::begin(gActiveObjects), std::end(gActiveObjects), s16(-1));
}

MapObject* GetMapObject(int index)
{
  // The cast turns a negative index into a huge one, so a single comparison rejects both ends.
  // Loops over gActiveObjects rely on this: a free slot's -1 comes back as null and is skipped.
  if (static_cast<unsigned>(index) >= unsigned(MAX_MAP_OBJECTS))
    return nullptr;
  return &gMapObjects[index];
}

u32* GetMapObjectFlags(int index)
{
  MapObject* object = GetMapObject(index);
  return object != nullptr ? &object->flags : nullptr;
}

MapObject* GetUnitObject(int index)
{
  MapObject* object = GetMapObject(index);
  if (object == nullptr || (object->flags & MO_IN_USE) == 0 || object->kind != OBJECT_KIND_UNIT)
    return nullptr;
  return object;
}

const Unit* GetObjectUnit(const MapObject& object)
{
  if (object.kind != OBJECT_KIND_UNIT)
    return nullptr;
  // The result is null once the unit's slot is no longer in use, even if the map object still
  // exists. Callers must therefore test it each time and not keep the pointer across changes to
  // the unit table.
  const Unit* unit = GetUnitPtr(object.owner, object.slot);
  return IsUnitSlotInUse(unit) ? unit : nullptr;
}

static Unit* GetObjectUnitMutable(const MapObject& object)
{
  return const_cast<Unit*>(GetObjectUnit(object));
}

// Takes the first free entry and returns its index. -1 means either a full table or a surface that
// could not be created; callers treat both alike.
int CreateObjectBackBuffer(int w, int h)
{
  for (int i = 0; i < MAX_MAP_OBJECTS; ++i) {
    MapObject& object = gMapObjects[i];
    if ((object.flags & MO_IN_USE) != 0)
      continue;
    object = MapObject{};
    // Without a display (rules tools and tests) the object exists without pixels; every
    // drawing path skips an object that has no background surface.
    if (plat::IsDisplayOpen() && plat::CreateSurface(w, h, object.background) != plat::DISPLAY_OK)
      return -1;
    // Set after the surface exists, so that a failed creation leaves the entry free for the next
    // call.
    object.flags = MO_IN_USE;
    object.width = w;
    object.height = h;
    return i;
  }
  return -1;
}

static void EmptyActiveSlotsOf(int index)
{
  for (s16& slot : gActiveObjects)
    if (slot == index)
      slot = -1;
}

// Gives the entry back for reuse and drops it from the active list, so that DrawActiveObjects
// cannot draw a later owner of the same index by mistake. It does not repaint the map surface;
// EndEffectObject detaches first for that reason.
void FreeObjectBackBuffer(int index)
{
  MapObject* object = GetMapObject(index);
  if (object == nullptr)
    return;
  object->background.reset();
  object->flags &= ~(MO_IN_USE | MO_DRAWN | MO_ANIMATING);
  EmptyActiveSlotsOf(index);
}

static const ShapeTable* GetUnitGraphic(int graphic)
{
  // A table with no frames counts as missing, so callers have one null test for a bad number and
  // an empty graphic.
  if (static_cast<unsigned>(graphic) >= unsigned(MAX_UNIT_SHAPES) || gUnitShapes[graphic].count <= 0)
    return nullptr;
  return &gUnitShapes[graphic];
}

static int GetUnitIconShape(const Unit* unit, bool moving)
{
  const Equipment* equipment = GetEquipmentPtr(unit->currentEquipment);
  if (equipment == nullptr)
    return -1;
  // Equipment without a moving picture has a negative number here and keeps its resting icon on
  // the move.
  if (moving && equipment->moveIconShape >= 0)
    return equipment->moveIconShape;
  return equipment->iconShape;
}

// A facing from a record may be anything: reduced to 0-15.
static s16 NormaliseFacing(int facing)
{
  // The remainder of a negative number is negative in C++, hence the added 16: -3 gives -3, then
  // 13; 18 gives 2.
  return s16(((facing % 16) + 16) % 16);
}

void LinkMapObjectToUnit(int index, int player, int slot)
{
  MapObject* object = GetMapObject(index);
  if (object == nullptr)
    return;
  object->kind = OBJECT_KIND_UNIT;
  object->owner = s16(player);
  object->slot = s16(slot);
  object->blinkCounter = 0;
}

void SetRestoredMapObject(int index, int facing, int hotX, int hotY)
{
  MapObject* object = GetMapObject(index);
  if (object == nullptr)
    return;
  object->facing = NormaliseFacing(facing);
  // The flag and the list entry must go together: DrawMapObjects looks at the flag to leave an
  // object out, DrawActiveObjects at the list to draw it. With one of them left behind, the object
  // would be drawn twice or not at all.
  object->flags &= ~MO_ANIMATING;
  EmptyActiveSlotsOf(index);
  object->halfWidth = s16(hotX);
  object->halfHeight = s16(hotY);
}

void SetObjectMoving(int index, u8 moving)
{
  if (u32* flags = GetMapObjectFlags(index))
    *flags = moving ? (*flags | MO_MOVING) : (*flags & ~MO_MOVING);
}

void GetMapObjectPosition(int index, s16* x, s16* y, s16* facing)
{
  const MapObject* object = GetMapObject(index);
  *x = object != nullptr ? object->x : 0;
  *y = object != nullptr ? object->y : 0;
  *facing = object != nullptr ? object->facing : 0;
}

void SetMapObjectPosition(int index, int x, int y, int facing)
{
  MapObject* object = GetMapObject(index);
  if (object == nullptr)
    return;
  object->x = s16(x);
  object->y = s16(y);
  object->facing = NormaliseFacing(facing);
}

void SetUnitObjectShape(int index, int shape)
{
  MapObject* object = GetMapObject(index);
  if (object == nullptr)
    return;
  object->graphic = s16(shape);
  s32 w = 0, h = 0;
  // Frame 4 gives the anchor for all facings, so turning a unit does not change it. If that frame
  // is missing the old anchor stays.
  if (GetShapeSize(GetUnitGraphic(shape), 4, &w, &h)) {
    object->halfWidth = s16(w / 2);
    object->halfHeight = s16(h / 2);
  }
}

// ---- backgrounds -------------------------------------------------------------------------

void SaveObjectBackground(int x, int y, int index)
{
  MapObject* object = GetMapObject(index);
  if (object == nullptr || !object->background || gMapSurface == nullptr)
    return;
  // Keeps the whole saved box on the map surface. A box 60 wide at x = -10 is moved to x = 0. The
  // inner max keeps the upper bound from falling below the lower one, which std::clamp requires.
  x = std::clamp<int>(x, 0, std::max<int>(0, MAP_SURFACE_SIDE - 1 - object->width));
  y = std::clamp<int>(y, 0, std::max<int>(0, MAP_SURFACE_SIDE - 1 - object->height));
  // The place after clamping is recorded, because RestoreObjectBackground must put the pixels back
  // exactly where they were read, even if the object has moved since.
  object->backRect = {x, y, x + object->width, y + object->height};
  const plat::Rect source{x, y, x + object->width, y + object->height};
  if (object->background->BlitAt(0, 0, gMapSurface, &source, 0) != plat::DISPLAY_OK)
    DebugPrint("ERROR : Get Object Back Buffer failed \n");
}

void SaveAllObjectBackgrounds()
{
  for (int i = 0; i < MAX_MAP_OBJECTS; ++i) {
    MapObject& object = gMapObjects[i];
    if ((object.flags & MO_IN_USE) != 0 && object.background) {
      // The saved box is centred on the object's position by its full size, independent of the
      // halfWidth and halfHeight anchor used while animating.
      SaveObjectBackground(object.x - object.width / 2, object.y - object.height / 2, i);
      object.flags |= MO_SAVED;
    } else {
      // Without the mark RestoreObjectBackground skips the entry, so pixels from an earlier use of
      // it cannot be pasted onto the map.
      object.flags &= ~MO_SAVED;
    }
  }
}

void RestoreObjectBackground(int index)
{
  MapObject* object = GetMapObject(index);
  if (object == nullptr || (object->flags & MO_SAVED) == 0 || !object->background || gMapSurface == nullptr)
    return;
  const plat::Rect source{0, 0, object->width, object->height};
  if (gMapSurface->BlitAt(object->backRect.left, object->backRect.top, object->background.get(), &source, 0)
      != plat::DISPLAY_OK)
    DebugPrint("ERROR : Get Object Back Buffer failed \n");
}

void RestoreAllObjectBackgrounds()
{
  // Last saved first, so that overlapping saves unwind in order.
  for (int i = MAX_MAP_OBJECTS - 1; i >= 0; --i)
    RestoreObjectBackground(i);
}

// ---- drawing at rest ---------------------------------------------------------------------

static bool IsUnitObjectShown(const MapObject& object, const Unit* unit)
{
  // Decides in order: a unit not yet on the map is out; a hidden one is out while fog is on; the
  // viewing side's own units are in when there is a current player; others need sight level 2 or
  // more, or fog switched off.
  if (unit == nullptr || unit->status < US_ON_MAP)
    return false;
  if ((object.flags & MO_HIDDEN) != 0 && gFogOfWar)
    return false;
  if (gCurrentPlayer >= 0 && unit->side == gViewSide)
    return true;
  return (unit->visibility & 0x0F) >= 2 || !gFogOfWar;
}

static bool IsAirUnit(const Unit* unit)
{
  const Equipment* equipment = unit != nullptr ? GetEquipmentPtr(unit->currentEquipment) : nullptr;
  return equipment != nullptr && equipment->medium == MEDIUM_AIR;
}

static void DecideObjectDrawn(MapObject& object)
{
  object.flags &= ~MO_DRAWN;
  // An animating object is painted by DrawActiveObjects. Drawing it here as well would leave a
  // second picture in the landscape that is used to erase it.
  if ((object.flags & MO_ANIMATING) != 0 || (object.flags & MO_IN_USE) == 0)
    return;
  if (object.kind == OBJECT_KIND_EFFECT || IsUnitObjectShown(object, GetObjectUnit(object)))
    object.flags |= MO_DRAWN;
}

// The order of the steps matters. Shading comes after the restore, or old pixels would cover it,
// and before the save, so that the saved pixels carry the new shade. Saving is finished before the
// first object is drawn, so no save contains another object's picture. Pass mapIsClean when the
// surface holds no objects, as old saves would then overwrite fresh landscape.
void DrawMapObjects(int mapIsClean, int runShading)
{
  // 1. The objects leave the map surface.
  if (!mapIsClean)
    RestoreAllObjectBackgrounds();
  // 2. The shading of the screen.
  if (runShading && gShadeRefresh != nullptr)
    gShadeRefresh();
  // 3. What lies under each object.
  SaveAllObjectBackgrounds();
  // 4. Who is drawn.
  for (MapObject& object : gMapObjects)
    DecideObjectDrawn(object);
  // 5. Ground units, then air units and effects on top.
  for (int i = 0; i < MAX_MAP_OBJECTS; ++i)
    if ((gMapObjects[i].flags & MO_DRAWN) != 0 && gMapObjects[i].kind == OBJECT_KIND_UNIT
        && !IsAirUnit(GetObjectUnit(gMapObjects[i])))
      DrawUnitObject(i);
  // Air units and effects share this pass and follow table order: an effect at index 3 lies under
  // an air unit at index 8.
  for (int i = 0; i < MAX_MAP_OBJECTS; ++i) {
    const MapObject& object = gMapObjects[i];
    if ((object.flags & MO_DRAWN) == 0)
      continue;
    if (object.kind == OBJECT_KIND_EFFECT)
      DrawEffectObject(i);
    else if (IsAirUnit(GetObjectUnit(object)))
      DrawUnitObject(i);
  }
}

static bool IsEditorActive()
{
  return gGameMode >= GM_EDIT_SCENARIO_LIST && gGameMode <= GM_EDIT_HEX_DATA;
}

static bool IsActiveUnit(const Unit* unit)
{
  return gCurrentPlayer >= 0 && gCurrentUnit >= 0 && unit->owner == gCurrentPlayer && unit->slot == gCurrentUnit;
}

// Stores the graphic for the unit's state; a new one sets the anchor from its frame 4.
static const ShapeTable* UpdateObjectGraphic(MapObject& object, const Unit* unit)
{
  const int graphic = GetUnitIconShape(unit, (object.flags & MO_MOVING) != 0);
  const ShapeTable* table = GetUnitGraphic(graphic);
  if (table == nullptr) {
    DebugPrint("ERROR : Shapetable is null \n");
    return nullptr;
  }
  // The anchor is recalculated when the graphic changes, for example when MO_MOVING switches to
  // the moving icon. The stored graphic is also what DrawAnimatedUnit checks before it draws.
  if (graphic != object.graphic) {
    object.graphic = s16(graphic);
    s32 w = 0, h = 0;
    if (GetShapeSize(table, 4, &w, &h)) {
      object.halfWidth = s16(w / 2);
      object.halfHeight = s16(h / 2);
    }
  }
  return table;
}

// Frame and mirroring of a facing: 0-8 as they are, 9-15 as 7-1 mirrored.
static int GetFacingFrame(int facing, bool* mirrored)
{
  facing = NormaliseFacing(facing);
  *mirrored = facing > 8;
  // Facing 12 gives frame 4 mirrored and 15 gives frame 1 mirrored, while 8 stays frame 8
  // unmirrored. Nine stored frames thus serve sixteen facings.
  return facing > 8 ? 16 - facing : facing;
}

// Draws the sprite centred on (x, y) of the context: the contact marker or the facing frame.
static void DrawUnitSprite(const DrawContext* context, const ShapeTable* table, const MapObject& object,
                           bool contact, int x, int y)
{
  bool mirrored = false;
  int frame = GetFacingFrame(object.facing, &mirrored);
  if (contact) {
    // The marker replaces the sprite completely, facing included, so that a contact does not give
    // away what the unit is or where it is heading.
    table = &gMouseShapes;
    frame = CONTACT_MARKER_FRAME;
    mirrored = false;
  }
  const ShapeItem* item = GetShapeItem(table, frame);
  if (item == nullptr)
    return;
  // Centred by the size of the frame being drawn, not by the object's anchor, so frames of
  // different sizes share one middle point.
  const int left = x - item->width / 2, top = y - item->height / 2;
  plat::Rect drawn;
  if (BltShapeClipped(context, table, frame, left, top, plat::BLIT_KEY_SRC | (mirrored ? u32(plat::BLIT_MIRROR_LR) : 0u),
                      &drawn)) {
    // Drawing into the map surface needs no dirty rectangle here; drawing into the back buffer
    // does. The drawn rectangle ends one past its last pixel, hence the minus 1.
    if (context->surface == gBackSurface)
      AddDirtyRect(drawn.left, drawn.top, drawn.right - 1, drawn.bottom - 1);
  } else {
    DebugPrint(mirrored ? "ERROR : Failed to draw unit with rot\n" : "ERROR : Failed to draw unit without rot\n");
  }
}

// A frame placed by its own offsets relative to (x, y).
static void DrawMarkFrame(const DrawContext* context, const ShapeTable* table, int frame, int x, int y)
{
  // A frame of -1, which GetStrengthFrame returns for values it cannot show, ends here without
  // drawing.
  const ShapeItem* item = GetShapeItem(table, frame);
  if (item != nullptr)
    DrawShape(context, table, frame, x + item->xOffset, y + item->yOffset);
}

static int GetStrengthFrame(const Unit* unit)
{
  if (unit->strength >= STRENGTH_VARIANT || unit->owner >= MAX_PLAYERS)
    return -1;   // another look's frame would show
  // Owner 1 with strength 7 gives 66 + 7 = 73. If that owner is the current player and the unit
  // can no longer move, the second look applies: 73 + 22 = 95.
  int frame = unit->owner * STRENGTH_FRAMES_PER_OWNER + unit->strength;
  if (unit->owner == gCurrentPlayer) {
    if ((unit->flags & UF_CAN_MOVE) == 0)
      frame += STRENGTH_VARIANT;
    else if (unit->owner == 0 && (unit->flags & UF_SCENARIO) != 0 && gCampaignActive)
      frame += 2 * STRENGTH_VARIANT;
  }
  return frame;
}

// Strength box, leader mark and attack mark around the centre (x, y).
static void DrawUnitMarks(const DrawContext* context, const Unit* unit, bool informed, bool attackMark, int x,
                          int y, int leaderDx, int leaderDy)
{
  // Strength box and leader mark need an informed viewer; the attack mark is decided by the caller
  // and appears even without the box. Switching gShowUnitStrength off removes all three.
  if (!gShowUnitStrength)
    return;
  if (informed) {
    DrawMarkFrame(context, &gStrengthShapes, GetStrengthFrame(unit), x - 30, y - 25);
    if (unit->leader != 0)
      if (GetShapeItem(&gLeaderShapes, unit->side & 1) != nullptr)
        DrawShape(context, &gLeaderShapes, unit->side & 1, x + 7 + leaderDx, y + 17 + leaderDy);
  }
  if (attackMark)
    DrawMarkFrame(context, &gUnitInfoShapes, ATTACK_MARK_FRAME, x - 30, y - 25);
}

static const Unit* GetActiveUnitOf()
{
  if (gCurrentPlayer < 0 || gCurrentUnit < 0)
    return nullptr;
  const Unit* unit = GetUnitPtr(gCurrentPlayer, gCurrentUnit);
  return IsUnitSlotInUse(unit) ? unit : nullptr;
}

// The attack mark: an own unit that may still attack, or a target the active unit may attack.
static bool IsAttackMarkShown(const Unit* unit, bool informed)
{
  if (IsEditorActive())
    return false;
  // For the current player's units the mark means "can still attack". For others it means "can be
  // attacked now", which depends on the active unit and so changes with the selection.
  if (unit->owner == gCurrentPlayer)
    return (unit->flags & UF_CAN_ATTACK) != 0 && informed;
  const Unit* active = GetActiveUnitOf();
  if (active == nullptr || active->side == unit->side || (active->flags & UF_CAN_ATTACK) == 0)
    return false;
  const int distance = HexDistance(active->x, active->y, unit->x, unit->y);
  // The range is compared first, so CanAttackTarget is asked just about targets within reach, with
  // the distance already worked out.
  return distance <= GetUnitRange(active) && CanAttackTarget(active, unit, distance, false, false, false);
}

// Paints one resting unit into the map surface, from bottom to top: selected hex, sprite, marks.
// DrawMapObjects calls it after the backgrounds are saved; pixels drawn before that would end up
// in the saves.
void DrawUnitObject(int index)
{
  MapObject* object = GetUnitObject(index);
  const Unit* unit = object != nullptr ? GetObjectUnit(*object) : nullptr;
  if (unit == nullptr)
    return;
  // 1. The graphic of its state.
  const ShapeTable* table = UpdateObjectGraphic(*object, unit);
  if (table == nullptr)
    return;
  // 2. The selected hex.
  const bool active = IsActiveUnit(unit);
  if (active)
    DrawShape(&gMapContext, &gHexShapes, 0, object->x - 29, object->y - 24);
  // 3. A bridging unit of the current player.
  if ((unit->flags & UF_DRAW_SPECIAL) != 0 && unit->owner == gCurrentPlayer && !active
      && GetUnitGraphic(gBridgingUnitShape) != nullptr)
    table = GetUnitGraphic(gBridgingUnitShape);
  // 4. The sprite.
  const int level = unit->visibility & 0x0F;
  // Sight is in the low four bits: level 2 shows the contact marker, level 3 the real sprite
  // without details, level 4 the strength and leader too. The viewing side's own units get
  // everything at any level.
  const bool ownSide = unit->side == gViewSide;
  DrawUnitSprite(&gMapContext, table, *object, !ownSide && level == 2, object->x, object->y);
  // 5-7. The marks, raised over a ground unit on the same hex.
  int player = 0, slot = 0;
  // Just the marks move up by 8 pixels, not the sprite, so that the air unit's box does not cover
  // the one of the ground unit below.
  const int lift = IsAirUnit(unit) && GetMoveCellOccupant(unit->x, unit->y, 0, &player, &slot) ? 8 : 0;
  const bool informed = level == 4 || ownSide;
  const bool attack = IsAttackMarkShown(unit, informed);
  DrawUnitMarks(&gMapContext, unit, informed, attack, object->x, object->y - lift, 0, 0);
}

void DrawEffectObject(int index)
{
  const MapObject* object = GetMapObject(index);
  if (object == nullptr || object->kind != OBJECT_KIND_EFFECT || object->graphic == EFFECT_FINISHED)
    return;
  if (GetShapeItem(object->frames, object->graphic) == nullptr)
    return;
  if ((object->flags & MO_TRANSLUCENT) != 0)
    DrawShapeTranslucent(&gMapContext, object->frames, object->graphic, object->x, object->y);
  else
    DrawShape(&gMapContext, object->frames, object->graphic, object->x, object->y);
}

// ---- animating ---------------------------------------------------------------------------

bool IsObjectAnimating(int index)
{
  // Asks the list, not MO_ANIMATING, so it also tells whether AttachAnimObject found a free slot.
  return std::find(std::begin(gActiveObjects), std::end(gActiveObjects), index) != std::end(gActiveObjects);
}

static ObjectRect GetObjectPresentRect(const MapObject& object)
{
  // With x 100, halfWidth 30 and width 61 the box runs from 70 to 131, right edge excluded; a
  // unit's margin widens it to 50 to 151. Boxes and marks outside this area would not be erased
  // when the unit moves.
  const s32 left = object.x - object.halfWidth, top = object.y - object.halfHeight;
  ObjectRect rect{left, top, left + object.width, top + object.height};
  if (object.kind == OBJECT_KIND_UNIT)
    rect = {rect.left - UNIT_ANIM_MARGIN, rect.top - UNIT_ANIM_MARGIN, rect.right + UNIT_ANIM_MARGIN,
            rect.bottom + UNIT_ANIM_MARGIN};
  return rect;
}

// Takes slot 0 for a focused attach (the old focus leaves the list), else the first free of
// 1-9. False when no slot is free.
static bool TakeActiveSlot(int index, u8 focus)
{
  if (focus) {
    // The old focus loses its flag together with its slot, so the next DrawMapObjects paints it at
    // rest again. The new object is first removed from any other slot, as it may have been
    // animating without focus.
    if (MapObject* old = GetMapObject(gActiveObjects[0]))
      old->flags &= ~MO_ANIMATING;
    EmptyActiveSlotsOf(index);
    gActiveObjects[0] = s16(index);
    return true;
  }
  if (IsObjectAnimating(index))
    return true;
  for (int slot = 1; slot < MAX_ACTIVE_OBJECTS; ++slot) {
    if (gActiveObjects[slot] < 0) {
      gActiveObjects[slot] = s16(index);
      gMapObjects[index].flags &= ~MO_HIDDEN;
      return true;
    }
  }
  return false;
}

void AttachAnimObject(int index, u8 focus)
{
  MapObject* object = GetMapObject(index);
  if (object == nullptr || (object->flags & MO_IN_USE) == 0)
    return;
  const bool wasAnimating = IsObjectAnimating(index);
  if (wasAnimating && (!focus || gActiveObjects[0] == index))
    return;   // already in the list: an object holds one slot only
  // With the list full nothing has changed yet: the object stays at rest and goes on being drawn
  // by DrawMapObjects.
  if (!TakeActiveSlot(index, focus))
    return;
  object->flags |= MO_ANIMATING;
  // An object that just gained the focus keeps its page rectangles, which still describe where it
  // was last drawn and must be erased.
  if (wasAnimating)
    return;
  // Both pages start from the present place, so the first erase on either one covers the spot
  // where the object stood at rest.
  object->pageRect[0] = object->pageRect[1] = GetObjectPresentRect(*object);
  if (const Unit* unit = GetObjectUnit(*object)) {
    // Clearing the flag makes SetObjectSight treat the unit as newly seen: if it may be seen, the
    // view follows it and the flag is set again. An unseen enemy stays without it and is not
    // drawn.
    object->flags &= ~MO_SHOWN;
    SetObjectSight(index, unit->visibility & 0x0F);
  }
  // Takes the resting picture out of the map surface. Since the surface is the source for erasing,
  // a copy left there would stay visible behind the moving object.
  DrawMapObjects(0, 1);
}

void DetachAnimObject(int index)
{
  MapObject* object = GetMapObject(index);
  if (object == nullptr)
    return;
  EmptyActiveSlotsOf(index);
  // The object was left out of the map surface while it animated, so its old save is dropped and
  // not pasted back. The redraw then saves afresh and paints it at rest, if it may be shown.
  object->flags &= ~(MO_ANIMATING | MO_SAVED);
  DrawMapObjects(0, 0);
}

static bool IntersectRects(const ObjectRect& a, const ObjectRect& b, ObjectRect* out)
{
  *out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // Rectangles that merely touch share no pixel and count as not overlapping.
  return out->left < out->right && out->top < out->bottom;
}

static ObjectRect GetVisibleMapRect()
{
  // The view edges are the last visible pixels, hence the added 1. A view from 0 to 639 scrolled
  // to 100 covers map columns 100 up to, but not including, 740.
  return {gScrollX, gScrollY, gScrollX + gViewRight - gViewLeft + 1, gScrollY + gViewBottom - gViewTop + 1};
}

// Puts the landscape back where the object was last drawn on this page.
static void EraseActiveObject(const MapObject& object, int page)
{
  ObjectRect visible;
  if (!IntersectRects(object.pageRect[page], GetVisibleMapRect(), &visible))
    return;
  // The source is in map pixels, the target on the screen: map column 500 with scroll 400 and the
  // view starting at 10 lands at 110.
  plat::Rect source{visible.left, visible.top, visible.right, visible.bottom};
  BlitToScreenClipped(gViewLeft + visible.left - gScrollX, gViewTop + visible.top - gScrollY, gMapSurface, &source,
                      0);
}

u8 DrawActiveObjects()
{
  // The back buffers alternate, so this page still shows the objects where they were when it was
  // last drawn, not where they were in the previous frame. Each object therefore keeps one
  // rectangle per page. Everything is erased before anything is drawn, or one object's erase could
  // cut into a neighbour.
  const int page = gBackBufferIndex & 1;
  const ObjectRect visible = GetVisibleMapRect();
  // 1. Erase every animating object from this page.
  for (s16 index : gActiveObjects)
    if (const MapObject* object = GetMapObject(index); object != nullptr && (object->flags & MO_IN_USE) != 0)
      EraseActiveObject(*object, page);
  // 2-3. Units, then effects, at their new places.
  for (int pass = 0; pass < 2; ++pass) {
    for (s16 index : gActiveObjects) {
      MapObject* object = GetMapObject(index);
      if (object == nullptr || (object->flags & MO_IN_USE) == 0)
        continue;
      const bool unit = object->kind == OBJECT_KIND_UNIT;
      if (unit != (pass == 0))
        continue;
      const u32 showFlags = unit ? (MO_SHOWN | MO_ALWAYS_SHOWN) : MO_SHOWN;
      if ((object->flags & showFlags) == 0)
        continue;
      // Recorded before the visibility test, so that the next erase on this page uses the latest
      // place even when the object is outside the view.
      object->pageRect[page] = GetObjectPresentRect(*object);
      ObjectRect clipped;
      if (!IntersectRects(object->pageRect[page], visible, &clipped))
        continue;
      // A unit is passed by its centre, an effect by its top left corner, which its halfWidth and
      // halfHeight shift for each frame.
      if (unit)
        DrawAnimatedUnit(object->x - gScrollX, object->y - gScrollY, index);
      else
        DrawAnimatedEffect(object->x - object->halfWidth - gScrollX, object->y - object->halfHeight - gScrollY,
                           index);
    }
  }
  // 4. The chat stays over the map.
  RefreshChatOverlay();
  return 1;
}

void DrawAnimatedUnit(int x, int y, int index)
{
  MapObject* object = GetUnitObject(index);
  const Unit* unit = object != nullptr ? GetObjectUnit(*object) : nullptr;
  if (unit == nullptr || static_cast<unsigned>(object->graphic) >= unsigned(MAX_UNIT_SHAPES)) {
    DebugPrint("ERROR : Bad objectIx \n");
    return;
  }
  const ShapeTable* table = UpdateObjectGraphic(*object, unit);
  if (table == nullptr)
    return;
  // A blinking unit is drawn for counts 0 to 4 of every 14 and left out for 5 to 13: a count of 19
  // gives 5 and draws nothing. The erase has already been done, so the landscape shows.
  if ((object->flags & MO_BLINKING) != 0 && object->blinkCounter % 14 >= 5)
    return;
  // The animated picture goes by the high four bits, the one at rest by the low four. With 0x42
  // the unit shows full details here but would be a contact marker at rest. SetObjectSight sets
  // both halves alike.
  const int shownLevel = unit->visibility >> 4;
  const bool ownSide = unit->side == gViewSide;
  DrawUnitSprite(&gMapViewContext, table, *object, !ownSide && shownLevel == 2, x, y);
  const bool informed = shownLevel == 4 || ownSide;
  const bool attack = (unit->flags & UF_CAN_ATTACK) != 0;
  const ShapeItem* leader = GetShapeItem(&gLeaderShapes, unit->side & 1);
  DrawUnitMarks(&gMapViewContext, unit, informed, attack, x, y, leader ? leader->xOffset : 0,
                leader ? leader->yOffset : 0);
}

void DrawAnimatedEffect(int x, int y, int index)
{
  const MapObject* object = GetMapObject(index);
  if (object == nullptr || object->kind != OBJECT_KIND_EFFECT
      || static_cast<unsigned>(object->graphic) >= unsigned(MAX_MAP_OBJECTS)) {
    // A finished effect may still be in the list for a moment; that is a normal end and gets no
    // message.
    if (object == nullptr || object->graphic != EFFECT_FINISHED)
      DebugPrint("ERROR : Bad objectIx \n");
    return;
  }
  if (GetShapeItem(object->frames, object->graphic) == nullptr)
    return;
  // Mirroring takes precedence: a mirrored effect is drawn opaque even if MO_TRANSLUCENT is set.
  if (object->mirrored) {
    plat::Rect drawn;
    if (BltShapeClipped(&gMapViewContext, object->frames, object->graphic, x, y,
                        plat::BLIT_KEY_SRC | plat::BLIT_MIRROR_LR, &drawn))
      AddDirtyRect(drawn.left, drawn.top, drawn.right - 1, drawn.bottom - 1);
  } else if ((object->flags & MO_TRANSLUCENT) != 0) {
    DrawShapeTranslucent(&gMapViewContext, object->frames, object->graphic, x, y);
  } else {
    DrawShape(&gMapViewContext, object->frames, object->graphic, x, y);
  }
}

void SetObjectSight(int index, int level)
{
  MapObject* object = GetUnitObject(index);
  Unit* unit = object != nullptr ? GetObjectUnitMutable(*object) : nullptr;
  if (unit == nullptr)
    return;
  level &= 0x0F;
  // Level 3 is stored as 0x33, so the picture at rest and the animated one agree.
  unit->visibility = u8(level | (level << 4));
  // An enemy below level 2 under fog disappears from the animated drawing. In other cases the view
  // moves to the unit only as it comes into sight; a unit already shown does not pull the view
  // again.
  if (level < 2 && gFogOfWar && unit->side != gViewSide) {
    object->flags &= ~MO_SHOWN;
  } else if ((object->flags & MO_SHOWN) == 0) {
    CentreViewOnObject(index, 0);
    object->flags |= MO_SHOWN;
  }
}

// ---- effects -----------------------------------------------------------------------------

// First frame and frame count of a unit's fire block for its class and facing.
static int GetFireBlock(const Unit* unit, int facing, int* count, bool* mirrored)
{
  const Equipment* equipment = GetEquipmentPtr(unit->currentEquipment);
  // Each class has nine blocks, one per facing frame. Ten frames a block puts the default at 0-89
  // and artillery at 90-179; infantry has eight a block, 180-251; rocket artillery starts at 252.
  // Infantry facing 12 uses block 4 mirrored: 180 + 4 * 8 = 212, frames 212 to 219.
  int base = 0;
  *count = 10;
  if (equipment != nullptr && equipment->equipClass == CLASS_INFANTRY) {
    base = 180;
    *count = 8;
  } else if (equipment != nullptr && equipment->equipClass == CLASS_ARTILLERY) {
    base = (equipment->flags & EQUIP_MLRS) != 0 ? 252 : 90;
  }
  const int block = GetFacingFrame(facing, mirrored);
  return base + block * *count;
}

// The effect object: kind 1 at the unit's position, playing frames of table.
static int CreateEffectObject(const MapObject& unitObject, int w, int h, const ShapeTable* table, bool mirrored)
{
  // At least one pixel each way, so that a frame without a size does not ask for an empty surface.
  const int index = CreateObjectBackBuffer(std::max(w, 1), std::max(h, 1));
  if (index < 0)
    return -1;
  MapObject& effect = gMapObjects[index];
  effect.kind = OBJECT_KIND_EFFECT;
  effect.x = unitObject.x;
  effect.y = unitObject.y;
  // The table is borrowed, not copied, and must outlive the effect; the callers here pass global
  // tables.
  effect.frames = table;
  effect.mirrored = mirrored ? 1 : 0;
  effect.graphic = 0;
  return index;
}

static void EndEffectObject(int effect)
{
  gMapObjects[effect].flags &= ~MO_SHOWN;
  // Must come before the detach, whose redraw would otherwise paint the last frame into the map
  // surface as an object at rest. The entry is freed last, while its index is still valid for the
  // detach.
  gMapObjects[effect].graphic = EFFECT_FINISHED;
  DetachAnimObject(effect);
  FreeObjectBackBuffer(effect);
}

// Attaches a unit object for an effect unless it animates already; true when attached here.
static bool AttachForEffect(int index)
{
  // False tells the caller not to detach afterwards: the unit was animating for someone else, or
  // no slot was free.
  if (IsObjectAnimating(index))
    return false;
  AttachAnimObject(index, 0);
  return IsObjectAnimating(index);
}

static void PlayFireFrames(int effect, int first, int count, bool mirrored, s32 anchorX, s32 anchorY)
{
  MapObject& object = gMapObjects[effect];
  for (int frame = first; frame < first + count; ++frame) {
    const ShapeItem* item = GetShapeItem(&gFireShapes, frame);
    if (item == nullptr)
      break;
    gRedrawAll = 1;
    object.graphic = s16(frame);
    // Places frames of different sizes around one fixed anchor. With offset 10, width 30 and
    // anchor 50 the plain frame starts 40 left of the unit. Mirrored, the value is 10 + 30 - 50 =
    // -10, so it starts 10 to the right, the exact reflection.
    object.halfWidth = s16(mirrored ? item->xOffset + item->width - anchorX : anchorX - item->xOffset);
    object.halfHeight = s16(anchorY - item->yOffset);
    WaitMs(EFFECT_WAIT_MS, 1);
  }
}

// Runs the whole firing animation before it returns: 1 when played, 0 when there is no unit, no
// first frame or no free object. Game state is not changed here, apart from the sight byte that
// attaching may rewrite.
u8 AnimateFiring(int index)
{
  MapObject* object = GetUnitObject(index);
  const Unit* unit = object != nullptr ? GetObjectUnit(*object) : nullptr;
  if (unit == nullptr)
    return 0;
  // 1. The unit animates while it fires.
  const bool attached = AttachForEffect(index);
  // Attaching leaves an enemy out of sight without this flag; setting it makes the unit visible
  // while it fires.
  object->flags |= MO_SHOWN;
  // 2-3. Its frame block and the effect object.
  int count = 0;
  bool mirrored = false;
  const int first = GetFireBlock(unit, object->facing, &count, &mirrored);
  const ShapeItem* firstItem = GetShapeItem(&gFireShapes, first);
  const int effect = firstItem != nullptr ? CreateEffectObject(*object, firstItem->width + 1, firstItem->height + 1,
                                                               &gFireShapes, mirrored)
                                          : -1;
  if (effect < 0) {
    DebugPrint("ERROR : Ran out of objects for firing, this is bad \n");
    // Undoes just the attach made here, so a failed effect leaves the active list as it was found.
    if (attached)
      DetachAnimObject(index);
    return 0;
  }
  gMapObjects[effect].flags |= MO_SHOWN;
  // 4-5. The sound and the frames.
  AttachAnimObject(effect, 0);
  const Equipment* equipment = GetEquipmentPtr(unit->currentEquipment);
  PlaySoundEffect(FIRE_SOUND_BASE + (equipment != nullptr ? equipment->fireSound : 0), 0);
  // One anchor, half of the first frame's extraX and extraY, serves the whole sequence, so the
  // frames do not jump against each other.
  PlayFireFrames(effect, first, count, mirrored, firstItem->extraX / 2, firstItem->extraY / 2);
  // 6. The effect ends.
  EndEffectObject(effect);
  DrawScreen();
  if (attached)
    DetachAnimObject(index);
  RequestRedraw(1);
  return 1;
}

u8 AnimateDestroyed(int index)
{
  MapObject* object = GetUnitObject(index);
  const Unit* unit = object != nullptr ? GetObjectUnit(*object) : nullptr;
  if (unit == nullptr)
    return 0;
  // 1-2. The unit animates; the explosion is sized by its first frame.
  const bool attached = AttachForEffect(index);
  const ShapeItem* first = GetShapeItem(&gExplodeShapes, 0);
  // The object is sized by extraX and extraY and not by the first frame's own size, which sets
  // just the starting anchor below.
  const int effect = first != nullptr ? CreateEffectObject(*object, first->extraX, first->extraY, &gExplodeShapes, false)
                                      : -1;
  if (effect < 0) {
    if (attached)
      DetachAnimObject(index);
    return 0;
  }
  AttachAnimObject(effect, 0);
  MapObject& blast = gMapObjects[effect];
  blast.halfWidth = s16(first->width / 2);
  blast.halfHeight = s16(first->height / 2);
  // 3. The sound; the unit is gone from sight, the blast shows.
  const Equipment* equipment = GetEquipmentPtr(unit->currentEquipment);
  const int sample = PlaySoundEffect(DEATH_SOUND_BASE + (equipment != nullptr ? equipment->deathSound : 0), 0);
  // Without MO_SHOWN the unit is no longer drawn while it is still in the list, though its last
  // picture is still erased. MO_HIDDEN keeps DrawMapObjects from painting it again under fog once
  // it is detached.
  object->flags = (object->flags & ~(MO_SHOWN | MO_DRAWN)) | MO_HIDDEN;
  blast.flags |= MO_SHOWN;
  // 4. Thirteen frames.
  for (int step = 0; step < EXPLOSION_FRAMES; ++step) {
    DrawScreen();
    // The last frame is drawn without a wait after it: a full run has 13 frames and 12 waits of 25
    // ms, about 300 ms.
    if (step + 1 == EXPLOSION_FRAMES)
      break;
    const ShapeItem* next = GetShapeItem(&gExplodeShapes, step + 1);
    if (next == nullptr)
      break;
    blast.graphic = s16(step + 1);
    // The anchor follows the size of each frame, so the blast grows and shrinks around the unit's
    // position.
    blast.halfWidth = s16(next->width / 2);
    blast.halfHeight = s16(next->height / 2);
    WaitMs(EFFECT_WAIT_MS, 1);
  }
  // 5. The effect ends.
  EndEffectObject(effect);
  DrawScreen();
  RefreshScreen();
  if (attached)
    DetachAnimObject(index);
  RequestRedraw(1);
  // A negative result means there is no sound to stop. Otherwise the sound is cut off when the
  // blast is over, even if it has not played out.
  if (sample >= 0)
    StopSoundEffect(sample);
  return 1;
}

// ---- descriptions ------------------------------------------------------------------------

constexpr int AREA_STATUS_CLASS = 4;
constexpr int AREA_STATUS_NAME = 5;
constexpr int AREA_STATUS_DETAIL = 6;
constexpr int ENTRENCH_LABEL_TEXT = 28;   // text slot 4
// GUI texts of the air-mission names, by mission type 1-7.
static const int gAirMissionNameText[8] = {0, 475, 478, 479, 473, 474, 477, 476};

static void ShowUnitStatusLine(const Unit* unit)
{
  // Cleared before the visibility test, so that pointing at an unidentified enemy leaves empty
  // lines and not the previous unit's text.
  ClearTextArea(AREA_STATUS_CLASS);
  ClearTextArea(AREA_STATUS_NAME);
  ClearTextArea(AREA_STATUS_DETAIL);
  if (unit->side != gViewSide && (unit->visibility & 0x0F) < 4 && gFogOfWar)
    return;   // an enemy not fully seen stays anonymous
  const Equipment* equipment = GetEquipmentPtr(unit->currentEquipment);
  PrintInArea(AREA_STATUS_NAME, "%s", GetUnitName(unit));
  PrintInArea(AREA_STATUS_CLASS, "%s", GetClassName(equipment));
  const int mission = unit->airMissionType;
  // The range test also guards the index into the name table, whose entry 0 is a filler. A bomber
  // without a mission shows its entrenchment like other units.
  if (equipment != nullptr && equipment->equipClass == CLASS_TAC_BOMBER && mission >= 1 && mission <= 7)
    PrintInArea(AREA_STATUS_DETAIL, "%s", TextOf(TEXT_GUI, gAirMissionNameText[mission]));
  else
    PrintInArea(AREA_STATUS_DETAIL, "%s%d", TextOf(TEXT_MISC, ENTRENCH_LABEL_TEXT), unit->entrenchment);
  SetTextColorIndex(0);
}

static void ShowUnitHintBox(const Unit* unit)
{
  const char* name = GetUnitName(unit);
  const char* className = GetClassName(GetEquipmentPtr(unit->currentEquipment));
  // A unit whose name equals its class name gets the text once, and the box is one line lower: 10
  // * 2 + 20 = 40 pixels instead of 50.
  const bool twoNames = std::strcmp(name, className) != 0;
  const int width = std::max(MeasureTextWidth(name), twoNames ? MeasureTextWidth(className) : 0);
  const int height = 10 * (twoNames ? 3 : 2) + 20;
  int column = 0, row = 0, px = 0, py = 0;
  // The box goes to the hex under the mouse; with the mouse off the map it falls back to the
  // unit's own hex.
  if (!ScreenToHex(gMouseX, gMouseY, &column, &row))
    HexToPixel(unit->x, unit->y, &px, &py);
  else
    HexToPixel(column, row, &px, &py);
  const int sx = px - gScrollX + gViewLeft, sy = py - gScrollY + gViewTop;
  // Keeps the box inside the view. For a view from 0 to 639, a width of 100 and a hex at 620, the
  // start moves from 570 to 539. The max is applied last, so a box wider than the view begins at
  // its left edge.
  const int x = std::max<int>(std::min<int>(sx - width / 2, gViewRight - width), gViewLeft);
  const int y = std::max<int>(std::min<int>(sy - 40, gViewBottom - height), gViewTop);
  ShowHint(x, y, 0, "%s\n%s%s%s%d\n", name, twoNames ? className : "", twoNames ? "\n" : "",
           TextOf(TEXT_MISC, ENTRENCH_LABEL_TEXT), unit->entrenchment);
}

void ShowUnitHint(const Unit* unit, u8 compact)
{
  // Asks for exactly US_ON_MAP, while IsUnitObjectShown also accepts higher values.
  if (unit == nullptr || unit->status != US_ON_MAP)
    return;
  if (compact || !gUnitHintBoxes)
    ShowUnitStatusLine(unit);
  else
    ShowUnitHintBox(unit);
}

void ShowUnitCombatHint(const Unit* unit, int, int)
{
  ShowUnitHint(unit, 0);
}

// ---- the view ----------------------------------------------------------------------------

static s32 GetViewWidth() { return gViewRight - gViewLeft + 1; }
static s32 GetViewHeight() { return gViewBottom - gViewTop + 1; }

// True when the rectangle's span lies well inside the view (80 pixels across, 40 down).
static bool IsWellInsideView(s32 left, s32 top, s32 right, s32 bottom)
{
  // An overlap test: the span has to reach into the inner area, not lie wholly within it. In a
  // view 640 wide at scroll 0, left must be below 560 and right above 80, so a span from 550 to
  // 700 passes.
  return left < gScrollX + (gViewRight - gViewLeft) - 79 && gScrollX + 80 < right
         && top < gScrollY + (gViewBottom - gViewTop) - 39 && gScrollY + 40 < bottom;
}

u8 CentreViewOnObject(int index, u8 force)
{
  const MapObject* object = GetMapObject(index);
  // MO_NO_FOLLOW holds even against force; force skips just the test whether the object is already
  // well in view.
  if (object == nullptr || (object->flags & MO_IN_USE) == 0 || (object->flags & MO_NO_FOLLOW) != 0)
    return 0;
  const s32 left = object->x - object->halfWidth, top = object->y - object->halfHeight;
  const s32 right = left + object->width, bottom = top + object->height;
  if (!force && IsWellInsideView(left, top, right, bottom))
    return 0;
  // Uses the middle of the object's box, not its position. Clamping keeps the view on the map, so
  // near an edge the object ends up off centre. The result is 1 even if clamping leaves the scroll
  // where it was.
  gScrollX = ClampScrollX(left + (right - left) / 2 - GetViewWidth() / 2);
  gScrollY = ClampScrollY(top + (bottom - top) / 2 - GetViewHeight() / 2);
  gRedrawAll = 1;
  return 1;
}

void CentreViewOnPixel(int px, int py)
{
  // Pixel 1000 in a view 640 wide gives scroll 680, before clamping to the map.
  gScrollX = ClampScrollX(px - GetViewWidth() / 2);
  gScrollY = ClampScrollY(py - GetViewHeight() / 2);
  gRedrawAll = 1;
}

void CentreViewOnHex(int column, int row)
{
  int px = 0, py = 0;
  HexToPixel(column, row, &px, &py);
  CentreViewOnPixel(px, py);
}

void CentreViewOnFirstMatch(const Unit* unit)
{
  if (unit == nullptr)
    return;
  int firstColumn = -1, firstRow = -1;
  // The scan goes on after the first match, because a later one may already be in sight and then
  // the view must not move. The first match in row order is used if none is visible.
  for (int row = 0; row < gMapHeight; ++row) {
    for (int column = 0; column < gMapWidth; ++column) {
      if (!CanPlaceUnitAt(column, row, unit))
        continue;
      int px = 0, py = 0;
      HexToPixel(column, row, &px, &py);
      if (px > gScrollX && px < gScrollX + GetViewWidth() && py > gScrollY && py < gScrollY + GetViewHeight())
        return;   // one is in sight already
      if (firstColumn < 0) {
        firstColumn = column;
        firstRow = row;
      }
    }
  }
  if (firstColumn >= 0)
    CentreViewOnHex(firstColumn, firstRow);
}

static bool GetObjectCentre(const Unit* unit, s32* x, s32* y)
{
  // A unit without a map object has an index that GetMapObject rejects, so CentreViewOnPair gives
  // up and leaves the view alone.
  const MapObject* object = unit != nullptr ? GetMapObject(unit->mapObject) : nullptr;
  if (object == nullptr)
    return false;
  const s32 left = object->x - object->halfWidth, top = object->y - object->halfHeight;
  *x = left + object->width / 2;
  *y = top + object->height / 2;
  return true;
}

u8 CentreViewOnPair(const Unit* a, const Unit* b)
{
  s32 ax = 0, ay = 0, bx = 0, by = 0;
  if (!GetObjectCentre(a, &ax, &ay) || !GetObjectCentre(b, &bx, &by))
    return 0;
  const s32 l = std::min(ax, bx), r = std::max(ax, bx), t = std::min(ay, by), bottom = std::max(ay, by);
  // The box spans the two centres. If it reaches into the inner part of the view the view stays,
  // even when one of the units is outside it; otherwise the view moves to the point midway between
  // them.
  if (IsWellInsideView(l, t, r, bottom))
    return 0;
  CentreViewOnPixel((l + r) / 2, (t + bottom) / 2);
  return 1;
}
