// new_equipment.cpp -- GM_NEW_EQUIPMENT: the equipment new since the last campaign scenario,
// between the briefing of the next one and its first turn.
//
// The list is gEquipList as BuildNewEquipList leaves it; four cards show it from
// gBuyListTop, and the panel shows the chosen type's picture, flag, name and values from its
// equipment record. Nothing here changes the game; Done goes on into the first turn.
#include "screens/new_equipment.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "game/equipment.h"
#include "game/new_equipment.h"
#include "game/player.h"
#include "game/purchase.h"
#include "game/text_table.h"
#include "game/turn.h"
#include "net/session.h"
#include "screens/main_map_panels.h"
#include "screens/purchase_screen.h"   // gBuyListTop
#include "screens/unit_panel.h"
#include "shell/app_state.h"
#include "shell/draw_context.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/map_objects.h"
#include "shell/screen.h"
#include "shell/scroll_bar.h"
#include "shell/text_draw.h"

// Shows newly available equipment before a scenario's first turn. ShowNewEquipment builds the
// list, then either enters the mode or goes straight on to the turn. InitNewEquipScreen installs
// the hotspot table and picks an entry, and DrawNewEquipScreen paints from two shared values, the
// list top and the chosen id. The arrows, thumb and track change only the list top and redraw the
// cards, while a card click changes the choice and asks for a whole redraw. CloseNewEquipScreen
// ends it by starting the turn.
s16 gNewEquipChoice = 0;

namespace {

constexpr int PANEL_X = 111, PANEL_Y = 64;
constexpr int PANEL_FRAME = 0, CHOSEN_RING_FRAME = 2;   // of oldneqp.s16
constexpr int CARDS = 4;
constexpr int TRACK_TOP = 110, TRACK_BOTTOM = 354;
constexpr int FLAG_X = 193, FLAG_Y = 176;
constexpr int MEDIUM_FLAG_FIRST = 19;   // + nation 1-20
constexpr int STRENGTH_SHOWN = 10;      // a new unit's strength
constexpr int AREA_TITLE = 2, AREA_HELP = 198, AREA_CARD_NAME = 199;
constexpr int TEXT_TITLE = 380;

// The values are positions in gNewEquipHotspots, so a record moved in that table must move here
// too; the static_assert below it checks only the number of records.
enum : int {
  NEQ_PICTURE = 0,
  NEQ_VALUE_FIRST = 1,   // 1-15
  NEQ_CARD_FIRST = 16,   // 16-19
  NEQ_UP = 20,
  NEQ_DOWN = 21,
  NEQ_THUMB = 22,
  NEQ_TRACK = 23,
  NEQ_DONE = 24,
  NEQ_RECORD_COUNT = 25,
};

// The values the panel shows: where (the left of a 20-pixel box and the top of its line),
// which help its record carries, and how it is read from the record.
enum ValueKind : int {
  V_NONE, V_AMMO, V_RANGE, V_CLOSE, V_SPOTTING, V_STRENGTH, V_HARD, V_SOFT, V_AIR, V_HELI,
  V_GROUND_DEF, V_AIR_DEF, V_INDIRECT_DEF, V_PROFILE,
};
// A negative x marks a record without a box, which ValueRecord turns into an empty rectangle. The
// help is an entry of TEXT_GUI, or -1 for none.
struct ValueBox {
  ValueKind kind;
  s16 x, y, help;
};
constexpr int VALUE_BOXES = 15;
constexpr int COL[4] = {147, 189, 231, 273};
constexpr int ROW_AMMO = 226, ROW_1 = 270, ROW_2 = 328, ROW_3 = 379;
// Records 1 and 2 show no value and stay out of reach.
constexpr ValueBox kValueBoxes[VALUE_BOXES] = {
    {V_NONE, -1, -1, 74},           {V_NONE, -1, -1, -1},
    {V_AMMO, 274, ROW_AMMO, 75},    {V_RANGE, COL[0], ROW_1, 76},     {V_CLOSE, COL[1], ROW_1, 77},
    {V_SPOTTING, COL[2], ROW_1, 78}, {V_STRENGTH, COL[3], ROW_1, 191}, {V_HARD, COL[0], ROW_2, 87},
    {V_SOFT, COL[1], ROW_2, 88},    {V_AIR, COL[2], ROW_2, 89},       {V_HELI, COL[3], ROW_2, 90},
    {V_GROUND_DEF, COL[0], ROW_3, 91}, {V_AIR_DEF, COL[1], ROW_3, 92}, {V_INDIRECT_DEF, COL[2], ROW_3, 93},
    {V_PROFILE, COL[3], ROW_3, 94},
};
constexpr int VALUE_BOX_W = 20, VALUE_ICON_SPACE = 20, VALUE_LINE = 14;

void RestoreNewEquipItem(int index);
void DrawNewEquipItem(int index);
void NewEquipHover();
void OnNewEquipCardClick();
void NewEquipListUp();
void NewEquipListDown();
void NewEquipTrackThumb();
void NewEquipDragThumb();

// The casts are needed because braces refuse to narrow an int to s16. A help of -1 makes
// NewEquipHover clear the help line.
constexpr Hotspot Record(int left, int top, int right, int bottom, u16 flags, int shape = -1, int help = -1,
                         HotspotProc click = nullptr)
{
  return {.flags = flags, .left = s16(left), .top = s16(top), .right = s16(right), .bottom = s16(bottom),
          .shapeId = s16(shape), .textId = s16(help), .preDraw = RestoreNewEquipItem,
          .postDraw = DrawNewEquipItem, .click = click, .hover = NewEquipHover};
}

// Value record i (1-15): the icon above the value and the value; a box of no value has an
// empty rectangle that no point falls in.
constexpr Hotspot ValueRecord(int i)
{
  // Ammo, for example, has x 274 and y 226, which gives a rectangle from 272 to 295 across and 206
  // to 239 down; the 20 pixels above the line are the icon's.
  const ValueBox& v = kValueBoxes[i - NEQ_VALUE_FIRST];
  if (v.x < 0)
    return Record(0, 0, -1, -1, HS_DISABLED, -1, v.help);
  return Record(v.x - 2, v.y - VALUE_ICON_SPACE, v.x + VALUE_BOX_W + 1, v.y + VALUE_LINE - 1, HS_DISABLED, -1, v.help);
}

// Cards stand 79 pixels apart and are 51 high, so card 3 runs from y 323 to 373. They start
// disabled, and SetButtonActive turns on those that have an entry.
constexpr Hotspot Card(int k)
{
  return Record(329, 86 + 79 * k, 417, 136 + 79 * k, HS_PRE_DRAW | HS_POST_DRAW | HS_DISABLED | HS_SHOWN, -1, -1,
                OnNewEquipCardClick);
}

Hotspot gNewEquipHotspots[NEQ_RECORD_COUNT + 1] = {
    Record(174, 103, 266, 154, HS_SHOWN | HS_POST_DRAW),
    ValueRecord(1), ValueRecord(2), ValueRecord(3), ValueRecord(4), ValueRecord(5),
    ValueRecord(6), ValueRecord(7), ValueRecord(8), ValueRecord(9), ValueRecord(10),
    ValueRecord(11), ValueRecord(12), ValueRecord(13), ValueRecord(14), ValueRecord(15),
    Card(0), Card(1), Card(2), Card(3),
    Record(450, 86, 474, 110, HS_PRE_DRAW | HS_FIRE_ON_PRESS | HS_SHOWN | HS_ACTIVE, 110, -1, NewEquipListUp),
    Record(450, 355, 474, 379, HS_PRE_DRAW | HS_FIRE_ON_PRESS | HS_SHOWN | HS_ACTIVE, 109, -1, NewEquipListDown),
    Record(450, TRACK_TOP, 474, TRACK_TOP + SCROLL_THUMB_HEIGHT - 1, HS_PRE_DRAW | HS_CAPTURES | HS_SHOWN | HS_ACTIVE,
           111),
    Record(450, TRACK_TOP, 474, TRACK_BOTTOM, HS_ACTIVE, -1, -1, NewEquipDragThumb),
    Record(486, 354, 510, 378, HS_PRE_DRAW | HS_SHOWN | HS_ACTIVE, 98, 110, CloseNewEquipScreen),
    {.flags = HS_END},
};
static_assert(std::size(gNewEquipHotspots) == NEQ_RECORD_COUNT + 1);

int ListEntry(int k) { return gBuyListTop + k; }

// The equipment id on card k, or 0 for a card past the end of the list. With 3 entries and a top
// of 0, cards 0 to 2 hold ids and card 3 gives 0.
int EquipmentOfCard(int k)
{
  const int entry = ListEntry(k);
  return k >= 0 && k < CARDS && entry >= 0 && entry < gEquipListCount ? gEquipList[entry] : 0;
}

// Id 0 means no choice and gives null, as does an id outside the equipment table, so callers must
// test the result.
const Equipment* ChosenEquipment()
{
  return gNewEquipChoice > 0 && gNewEquipChoice < gEquipmentCount ? &gEquipment[gNewEquipChoice] : nullptr;
}

// The highest top that still fills the cards: 10 entries give 6, while 4 or fewer give 0, so a
// short list cannot scroll.
int LastListTop() { return std::max(0, gEquipListCount - CARDS); }

// The value of one box, and whether it counts only in defence.
int ValueOf(const Equipment& e, ValueKind kind, bool* defensiveOnly)
{
  *defensiveOnly = false;
  // A defensive-only value is returned unchanged; the flag just tells the caller to print it in
  // brackets. Strength is a constant, as the record is not asked for it.
  switch (kind) {
    case V_AMMO: return e.maxAmmo;
    case V_RANGE: return e.range;
    case V_CLOSE: *defensiveOnly = (e.flags & EQUIP_NO_CLOSE_ATTACK) != 0; return e.closeCombat;
    case V_SPOTTING: return e.spotting;
    case V_STRENGTH: return STRENGTH_SHOWN;
    case V_HARD: *defensiveOnly = (e.flags & EQUIP_DEF_HARD_ATTACK) != 0; return e.attack[TARGET_HARD];
    case V_SOFT: *defensiveOnly = (e.flags & EQUIP_DEF_SOFT_ATTACK) != 0; return e.attack[TARGET_SOFT];
    case V_AIR: *defensiveOnly = (e.flags & EQUIP_DEF_AIR_ATTACK) != 0; return e.attack[TARGET_AIR];
    case V_HELI: *defensiveOnly = (e.flags & EQUIP_DEF_HELI_ATTACK) != 0; return e.attack[TARGET_HELI];
    case V_GROUND_DEF: return e.groundDefense;
    case V_AIR_DEF: return e.airDefense;
    case V_INDIRECT_DEF: return e.indirectDefense;
    case V_PROFILE: return e.profile;
    case V_NONE: break;
  }
  return 0;
}

// The flag, name and values go straight onto the screen without a pre-draw to clear the old ones,
// so this has to follow a freshly drawn backdrop.
void DrawChosenEquipment()
{
  const Equipment* type = ChosenEquipment();
  if (type == nullptr)
    return;
  // Nation 1 takes frame 20 and nation 20 takes frame 39; other numbers draw no flag.
  if (type->nation >= 1 && type->nation <= 20)
    DrawShape(&gScreenContext, &gFlagShapes, MEDIUM_FLAG_FIRST + type->nation, FLAG_X, FLAG_Y);
  SetTextColorIndex(9);
  PrintCentredInRect(145, 162, 295, 175, &gScreenContext, "%s", TextOf(TEXT_EQUIPMENT, gNewEquipChoice));
  for (const ValueBox& v : kValueBoxes) {
    if (v.kind == V_NONE)
      continue;
    bool defensiveOnly = false;
    const int value = ValueOf(*type, v.kind, &defensiveOnly);
    PrintCentredInRect(v.x, v.y, v.x + VALUE_BOX_W - 1, v.y + VALUE_LINE - 1, &gScreenContext,
                       defensiveOnly ? "[%d]" : "%d", value);
  }
  SetTextColorIndex(0);
}

// Cards: active and drawn for the entries there are, the chosen one ringed.
void RefreshNewEquipCards()
{
  // The active state is set before the draw. The card's pre-draw then restores the panel beneath
  // it, which removes the old picture and ring before the new entry is painted.
  for (int k = 0; k < CARDS; ++k) {
    SetButtonActive(NEQ_CARD_FIRST + k, EquipmentOfCard(k) != 0 ? 1 : 0);
    DrawHotspot(NEQ_CARD_FIRST + k);
  }
}

void PlaceNewEquipThumb()
{
  SetScrollThumb(gEquipListCount, CARDS, TRACK_TOP, TRACK_BOTTOM, NEQ_THUMB, gBuyListTop, gEquipListCount);
}

void ScrollNewEquipList(int top)
{
  // A step beyond either end is clamped back to the current top, and the early return then spares
  // a needless redraw.
  top = std::clamp(top, 0, LastListTop());
  if (top == gBuyListTop)
    return;
  gBuyListTop = s16(top);
  RefreshNewEquipCards();
  PlaceNewEquipThumb();
}

// The map view with its animating objects under the panel, saved as the background.
void DrawNewEquipBackdrop()
{
  DrawMapView(gScrollX, gScrollY, 0);
  DrawActiveObjects();
  ClearTopAndBottomBars();
  DrawShape(&gScreenContext, &gNewEquipShapes, PANEL_FRAME, PANEL_X, PANEL_Y);
  // Saved before the title, cards and buttons are drawn, so that RestoreNewEquipItem brings back
  // the bare panel and not earlier contents.
  SaveBackground();
}

void RestoreNewEquipItem(int index)
{
  const Hotspot& h = gNewEquipHotspots[index];
  RestoreUnderRect(h.left, h.top, h.right, h.bottom);
}

void DrawNewEquipItem(int index)
{
  const Hotspot& h = gNewEquipHotspots[index];
  if (index == NEQ_PICTURE) {
    DrawEquipmentPicture(&h, gNewEquipChoice);
    return;
  }
  if (index < NEQ_CARD_FIRST || index >= NEQ_CARD_FIRST + CARDS)
    return;
  const int k = index - NEQ_CARD_FIRST;
  const int equipment = EquipmentOfCard(k);
  // The name sits in a text area of its own, so an empty card must clear it separately from the
  // picture.
  if (equipment == 0) {
    ClearTextArea(AREA_CARD_NAME + k);
    return;
  }
  DrawEquipmentPicture(&h, equipment);
  // The ring follows the picture so that it lies on top of it.
  if (equipment == gNewEquipChoice)
    DrawShape(&gScreenContext, &gNewEquipShapes, CHOSEN_RING_FRAME, h.left, h.top);
  SetTextColorIndex(9);
  PrintInArea(AREA_CARD_NAME + k, "%s", TextOf(TEXT_EQUIPMENT, equipment));
  SetTextColorIndex(0);
}

void NewEquipHover()
{
  const int record = gActiveButton;
  // The thumb is tracked before the test below. It remains the help button while the pointer stays
  // on it, so tracking placed after that test would stop after the first call.
  if (record == NEQ_THUMB)
    NewEquipTrackThumb();
  if (record == gHelpButton || record < 0 || record >= NEQ_RECORD_COUNT)
    return;
  const int help = gNewEquipHotspots[record].textId;
  if (help >= 0) {
    SetTextColorIndex(9);
    PrintInArea(AREA_HELP, "%s", TextOf(TEXT_GUI, help));
    SetTextColorIndex(0);
  } else {
    ClearTextArea(AREA_HELP);
  }
  SetHelpHotspot(record);
}

void OnNewEquipCardClick()
{
  const int equipment = EquipmentOfCard(gActiveButton - NEQ_CARD_FIRST);
  if (equipment == 0 || equipment == gNewEquipChoice)
    return;
  gNewEquipChoice = s16(equipment);
  // The cards alone would not do: the large picture, name, flag and values change as well, and the
  // old text goes only with a new backdrop.
  RequestRedraw(0);
}

void NewEquipListUp() { ScrollNewEquipList(gBuyListTop - 1); }

void NewEquipListDown() { ScrollNewEquipList(gBuyListTop + 1); }

void NewEquipTrackThumb()
{
  const int row = TrackScrollThumb(gEquipListCount, CARDS, TRACK_TOP, TRACK_BOTTOM, NEQ_THUMB, 1);
  // A negative row changes nothing. The row comes from the thumb itself, so only the cards have to
  // follow.
  if (row >= 0 && row != gBuyListTop) {
    gBuyListTop = s16(std::clamp(row, 0, LastListTop()));
    RefreshNewEquipCards();
  }
}

void NewEquipDragThumb()
{
  const int row = DragScrollThumb(gEquipListCount, CARDS, TRACK_TOP, TRACK_BOTTOM, NEQ_THUMB, 1);
  // The row is used without a test for a negative value, so the clamp is what keeps the top within
  // the list.
  gBuyListTop = s16(std::clamp(row, 0, LastListTop()));
  RefreshNewEquipCards();
}

}  // namespace

void ShowNewEquipment(int nation, int fromYear, int fromMonth, int toYear, int toMonth)
{
  // Has to come first, because it sets the count that decides between the screen and the turn.
  BuildNewEquipList(nation, fromYear, fromMonth, toYear, toMonth);
  // Shown only when there is something new; the player's Done goes on from there.
  if (gEquipListCount > 0 && !gNetworkGame) {
    SetGameMode(GM_NEW_EQUIPMENT, 1);
    return;
  }
  // With nothing to show, the Done button's routine is called directly, so both ways into the
  // first turn make the same preparations.
  CloseNewEquipScreen();
}

void CloseNewEquipScreen()
{
  if (!gNetworkGame)
    gPlayerTable[1].computer = 1;
  gRedrawAll = 1;
  HideHint();
  // Comes last, so that the turn begins with player 1 already marked as the computer.
  StartFirstTurn(true, 0);
}

void InitNewEquipScreen()
{
  SetHotspotList(gNewEquipHotspots);
  SetHelpHotspot(-1);
  const s32 from = gLastGameMode;
  // The list top and the choice are globals, so skipping this reset is enough to keep them. An
  // empty list leaves the choice at 0, and DrawChosenEquipment then draws nothing.
  if (from != GM_TIMED_WAIT && from != GM_TEXT_ENTRY) {
    gBuyListTop = 0;
    gNewEquipChoice = gEquipListCount > 0 ? gEquipList[0] : 0;
  }
  // Keeps the calls below from painting buttons before DrawNewEquipScreen has drawn the panel
  // under them.
  gSuppressButtonDrawing = 1;
  for (int k = 0; k < CARDS; ++k)
    SetButtonActive(NEQ_CARD_FIRST + k, EquipmentOfCard(k) != 0 ? 1 : 0);
  PlaceNewEquipThumb();
  gSuppressButtonDrawing = 0;
  gRedrawAll = 1;
  gRedrawScreen = 1;
}

void DrawNewEquipScreen()
{
  // The flag is cleared at once, so later calls do nothing until a redraw is asked for; scrolling
  // paints its own cards meanwhile.
  if (!gRedrawScreen)
    return;
  gRedrawScreen = 0;
  DrawNewEquipBackdrop();
  SetTextColorIndex(9);
  PrintInArea(AREA_TITLE, "%s", TextOf(TEXT_GUI, TEXT_TITLE));
  SetTextColorIndex(0);
  DrawHotspotTable(gNewEquipHotspots);
  DrawChosenEquipment();
}
