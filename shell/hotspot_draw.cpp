// hotspot_draw.cpp -- the GUI shape catalogue and the drawing of buttons and their help.
//
// Owns the look offsets of the last lookup and gSuppressButtonDrawing.
#include "shell/hotspot_draw.h"

#include <algorithm>
#include <mutex>

#include "game/equipment.h"
#include "game/purchase.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "game/unit_shapes.h"
#include "platform/text.h"
#include "screens/chat_window.h"
#include "screens/main_map_panels.h"
#include "shell/cursor.h"
#include "shell/draw_context.h"
#include "shell/draw_lock.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/interface_shapes.h"
#include "shell/screen.h"
#include "shell/text_draw.h"

s16 gShapeNormalOffset = 0, gShapePressedOffset = 0, gShapeDisabledOffset = 0;
u8 gSuppressButtonDrawing = 0;

// One row of the catalogue: ids first..last of a table, frame = id - base.
struct GuiShapeRange {
  s16 first, last;
  ShapeTable* table;
  s16 base;
  s16 normal, pressed, disabled;
};

static const GuiShapeRange gGuiShapeRanges[] = {
    {0, 10, &gPurchaseShapes, 0, 0, 7, 14},      {11, 13, &gDossierShapes, 11, 0, 0, 0},
    {14, 14, &gLoadSaveShapes, 14, 0, 10, 20},   {15, 63, &gEscenShapes, 35, 0, 19, 38},
    {64, 64, &gCareerShapes, 64, 0, 0, 0},       {65, 66, &gNewEquipShapes, 65, 0, 0, 0},
    {67, 141, &gButtonShapes, 68, 0, 74, 148},   {142, 184, &gMplayShapes, 142, 0, 36, 72},
    {185, 185, &gStartShapes, 185, 0, 0, 0},     {186, 241, &gInfoShapes, 186, 0, 23, 0},
    {242, 245, &gMainBarShapes, 242, 0, 0, 0},   {246, 247, &gAudioShapes, 246, 0, 0, 0},
    {248, 259, &gAirShapes, 248, 7, 7, 0},       {260, 262, &gGameFuncShapes, 260, 0, 1, 0},
    {263, 273, &gAirSupShapes, 263, 8, 16, 0},   {274, 291, &gInspectShapes, 274, 8, 0, 8},
    {292, 301, &gDialogShapes, 292, 0, 10, 5},   {302, 307, &gEditPlayerShapes, 302, 0, 0, 0},
    {308, 309, &gScenDescShapes, 308, 0, 1, 0},
};

const ShapeTable* GetGuiShape(int* id)
{
  for (const GuiShapeRange& r : gGuiShapeRanges) {
    if (*id < r.first || *id > r.last)
      continue;
    *id -= r.base;
    gShapeNormalOffset = r.normal;
    gShapePressedOffset = r.pressed;
    gShapeDisabledOffset = r.disabled;
    return r.table;
  }
  return nullptr;
}

// The button's label: centred on it, or right of its picture (pictureWidth > 0).
static void DrawHotspotLabel(const Hotspot& h, int pictureWidth)
{
  const char* text = h.textId >= 0 ? TextOf(TEXT_GUI, h.textId) : "";
  if (text[0] == 0)
    return;
  const int w = MeasureTextWidth(text);
  const int middleY = h.top + (h.bottom - h.top) / 2;
  int x = h.left + (h.right - h.left) / 2 - w / 2, y = middleY - 3;
  if (pictureWidth > 0 && (h.flags & HS_CENTRED_LABEL)) {
    y = middleY - 7;
    if (h.flags & (HS_CHECKED | HS_PRESSED))
      SetTextColorIndex(7);
  } else if (pictureWidth > 0) {
    x = h.left + pictureWidth + 5;
  }
  PrintXY(x, y, &gScreenContext, "%s", text);
  SetTextColorIndex(0);
}

// The look's frame of a shown button; the blink phase flips at each draw.
static int GetHotspotLookFrame(Hotspot& h, int base)
{
  if (h.flags & (HS_CHECKED | HS_PRESSED))
    return base + gShapePressedOffset;
  if ((h.flags & HS_BLINKING) && gChatUnread) {
    h.flags ^= HS_BLINK_PHASE;
    return base + ((h.flags & HS_BLINK_PHASE) ? gShapeNormalOffset : gShapePressedOffset);
  }
  if (h.flags & HS_DISABLED)
    return base + gShapeDisabledOffset;
  return base + gShapeNormalOffset;
}

// The picture of the button (look or base frame); returns the width drawn, 0 for none.
static int DrawHotspotPicture(Hotspot& h, int i, bool withLook)
{
  if (GetDrawnGameMode() == GM_SCENARIO_SELECT && i == 25)
    return 0;
  int base = h.shapeId;
  const ShapeTable* table = GetGuiShape(&base);
  const ShapeItem* baseItem = GetShapeItem(table, base);
  if (baseItem == nullptr)
    return 0;   // no picture for this id, or a frame past its table
  const int frame = withLook ? GetHotspotLookFrame(h, base) : base;
  const ShapeItem* drawn = GetShapeItem(table, frame);
  if (drawn == nullptr)
    return 0;
  DrawShape(&gScreenContext, table, frame, h.left + baseItem->xOffset, h.top + baseItem->yOffset);
  return drawn->width;
}

void DrawHotspotOf(Hotspot* list, int i)
{
  std::lock_guard<std::recursive_mutex> hold(gDrawLock);
  // 1. Nothing to draw on.
  if (list == nullptr || i < 0 || gSuppressButtonDrawing)
    return;
  Hotspot& h = list[i];
  if (h.flags & HS_END)
    return;
  int pictureWidth = 0;
  if (h.flags & HS_SHOWN) {
    // 2. Shown: the pre-draw procedure, then the picture with its look.
    if (!gRedrawScreen && (h.flags & HS_PRE_DRAW) && h.preDraw != nullptr)
      h.preDraw(i);
    pictureWidth = DrawHotspotPicture(h, i, true);
  } else if (h.flags & HS_DRAWABLE) {
    // 3. Drawable only: the base frame.
    pictureWidth = DrawHotspotPicture(h, i, false);
  }
  // 4. The label, 5. the post-draw procedure.
  if (h.flags & HS_LABELLED)
    DrawHotspotLabel(h, pictureWidth);
  if ((h.flags & HS_POST_DRAW) && h.postDraw != nullptr)
    h.postDraw(i);
}

void DrawHotspot(int i)
{
  std::lock_guard<std::recursive_mutex> hold(gDrawLock);
  // The end record sits at gHotspotCount: it is no button.
  if (i < 0 || i >= gHotspotCount)
    return;
  DrawHotspotOf(gHotspotList, i);
}

void DrawHotspotTable(Hotspot* list)
{
  std::lock_guard<std::recursive_mutex> hold(gDrawLock);
  if (list == nullptr)
    return;
  for (int i = 0; !(list[i].flags & HS_END); ++i)
    if (list[i].flags & (HS_SHOWN | HS_DRAWABLE))
      DrawHotspotOf(list, i);
}

void DrawAllHotspots() { DrawHotspotTable(gHotspotList); }

void DrawGuiShape(const DrawContext* context, int i, int x, int y)
{
  std::lock_guard<std::recursive_mutex> hold(gDrawLock);
  if (gHotspotList == nullptr || i < 0 || i >= gHotspotCount)
    return;
  const Hotspot& h = gHotspotList[i];
  int frame = h.shapeId;
  const ShapeTable* table = GetGuiShape(&frame);
  if (table == nullptr || frame < 0)
    return;
  if (h.flags & HS_DISABLED)
    frame += gShapeDisabledOffset;
  else if (h.flags & (HS_CHECKED | HS_PRESSED))
    frame += gShapePressedOffset;
  else
    frame += gShapeNormalOffset;
  DrawShape(context, table, frame, x, y);
}

void DrawHotspotHighlight()
{
  std::lock_guard<std::recursive_mutex> hold(gDrawLock);
  const int active = gActiveButton;
  if (gHotspotList == nullptr || active < 0 || active >= gHotspotCount)
    return;
  DrawShape(&gScreenContext, &gButtonShapes, HIGHLIGHT_FRAME, gHotspotList[active].left,
            gHotspotList[active].top);
}

void SetHelpHotspot(int i) { gHelpButton = s16(i); }

// Where the help text of a button goes, by mode (w: the text's width).
static void GetHotspotHelpPlace(const Hotspot& h, int w, int* x, int* y)
{
  switch (gGameMode) {
    case GM_START_MENU:
    case GM_TEXT_SCREEN:
      DrawHotspotHighlight();
      *x = h.left - w;
      *y = h.top - 15;
      return;
    case GM_PURCHASE: case GM_UPGRADE: case GM_PURCHASE_EDITOR: case GM_HIGH_SCORES: case GM_FORCES:
    case GM_DEPLOY: case GM_AIR_MISSION_MENU: case GM_AIR_MISSION_FLIGHT: case GM_AIR_MISSION_TARGET:
    case GM_EDIT_FORCES: case GM_EDIT_LEADERS: case GM_EDIT_DEPLOY:
      ClearTopBar();
      *x = 400 - w / 2;
      *y = 5;
      return;
    case GM_SAVE_GAME: case GM_LOAD_GAME: case GM_SAVE_SCENARIO:
      *x = 394 - w / 2;
      *y = 83;
      return;
    case GM_DOSSIER:
      *x = 399 - w / 2;
      *y = 67;
      return;
    case GM_UNIT_INFO:
      *x = 387 - w / 2;
      *y = 484;
      return;
    default:
      *x = h.left - w - 15;
      *y = h.top + (h.bottom - h.top) / 2 - 5;
      return;
  }
}

void ShowHotspotHelp()
{
  std::lock_guard<std::recursive_mutex> hold(gDrawLock);
  const int active = gActiveButton;
  // 1. The same button again, or none.
  if (active == gHelpButton || active < 0 || active >= gHotspotCount || gHotspotList == nullptr)
    return;
  // 2. The text; a button without one, or a transparent one, hides the hint.
  SetCursorShape(0);
  const Hotspot& h = gHotspotList[active];
  const char* text = h.textId >= 0 ? TextOf(TEXT_GUI, h.textId) : "";
  gHelpButton = s16(active);
  if (text[0] == 0 || (h.flags & HS_TRANSPARENT)) {
    HideHint();
    return;
  }
  // 3. Its place, 4. the hint.
  int x = 0, y = 0;
  GetHotspotHelpPlace(h, MeasureTextWidth(text), &x, &y);
  ShowHint(x, y, 0, "%s", text);
}

// ---- the unit card ----

// Frames of gInfoShapes on the card.
enum : int {
  CARD_NORMAL = 56, CARD_DISABLED = 33, CARD_PRESSED = 79, CARD_LEADER = 7,
  CARD_UNIT_FRAME = 4,   // of the unit graphic: the card picture
  CARD_MAX_LEVEL = 6,
};
constexpr int MAX_CARD_ATTACHMENT = 9;
constexpr int PICTURE_RAISE = 7, PICTURE_AIRCRAFT_DROP = 10;   // of a centred picture

// GUI shape of each attachment id 1-9.
static const s16 gAttachmentShapes[MAX_CARD_ATTACHMENT] = {194, 195, 197, 196, 198, 199, 200, 201, 202};

u8 DrawUnitCard(const Unit* unit, const Hotspot* hotspot)
{
  std::lock_guard<std::recursive_mutex> hold(gDrawLock);
  if (unit == nullptr || hotspot == nullptr)
    return 0;
  const int left = hotspot->left, top = hotspot->top;
  // 1. The background by the button's look.
  int background = CARD_NORMAL;
  if (hotspot->flags & HS_DISABLED)
    background = CARD_DISABLED;
  else if (hotspot->flags & (HS_CHECKED | HS_PRESSED))
    background = CARD_PRESSED;
  DrawShape(&gScreenContext, &gInfoShapes, background, left, top);
  // 2. The leader, 3. the attachments (ids from files: only 1-9 have a mark).
  if (unit->leader != 0)
    DrawShape(&gScreenContext, &gInfoShapes, CARD_LEADER, left + 4, top + 31);
  for (int i = 0; i < 2; ++i) {
    const int id = unit->attachments[i];
    if (id >= 1 && id <= MAX_CARD_ATTACHMENT)
      DrawShape(&gScreenContext, &gInfoShapes, gAttachmentShapes[id - 1] - 186, left + 95, top + 6 + 25 * i);
  }
  // 4. Picture and experience.
  DrawUnitCardDetails(hotspot, unit->ownEquipment, unit->level, ExperienceKind(unit));
  return 1;
}

// The unit graphic of an equipment id, or null.
static const ShapeTable* GetEquipmentIconShapes(int equipment)
{
  const Equipment* record = GetEquipmentPtr(equipment);
  if (record == nullptr || equipment >= gEquipmentCount)
    return nullptr;
  if (static_cast<unsigned>(record->iconShape) >= MAX_UNIT_SHAPES)
    return nullptr;
  return &gUnitShapes[record->iconShape];
}

void DrawEquipmentPicture(const Hotspot* hotspot, int equipment)
{
  std::lock_guard<std::recursive_mutex> hold(gDrawLock);
  const ShapeTable* icons = GetEquipmentIconShapes(equipment);
  const ShapeItem* picture = GetShapeItem(icons, CARD_UNIT_FRAME);
  if (hotspot == nullptr || picture == nullptr)
    return;
  const u8 equipClass = gEquipment[equipment].equipClass;
  const bool aircraft = equipClass == CLASS_FIGHTER || equipClass == CLASS_TAC_BOMBER;
  const int x = (hotspot->left + hotspot->right) / 2 - picture->width / 2 - picture->xOffset;
  const int y = (hotspot->top + hotspot->bottom) / 2 - picture->height / 2 - picture->yOffset
                + (aircraft ? PICTURE_AIRCRAFT_DROP : -PICTURE_RAISE);
  DrawShape(&gScreenContext, icons, CARD_UNIT_FRAME, x, y);
}

void DrawUnitCardDetails(const Hotspot* hotspot, int equipment, int level, int kind)
{
  std::lock_guard<std::recursive_mutex> hold(gDrawLock);
  if (hotspot == nullptr)
    return;
  // 1. The picture, standing on the card's bottom; a helicopter flies 10 pixels higher.
  const ShapeTable* icons = GetEquipmentIconShapes(equipment);
  const ShapeItem* picture = GetShapeItem(icons, CARD_UNIT_FRAME);
  const ShapeItem* first = GetShapeItem(icons, 0);
  if (picture != nullptr && first != nullptr) {
    int y = hotspot->bottom - picture->height - 10;
    if (gEquipment[equipment].equipClass == CLASS_HELICOPTER)
      y -= 10;
    if (y - 4 < hotspot->top)
      y = hotspot->bottom - picture->height - 4;
    DrawShape(&gScreenContext, icons, CARD_UNIT_FRAME, hotspot->left + first->xOffset + 8, y);
  }
  // 2. The experience marks: one row per surcharge kind.
  const int row = kind == 1 ? 186 : kind == 2 ? 210 : 203;
  const int shown = level < 0 ? 0 : std::min(level, int(CARD_MAX_LEVEL));
  DrawShape(&gScreenContext, &gInfoShapes, row - 186 + shown, hotspot->left + 4, hotspot->top + 6);
}
