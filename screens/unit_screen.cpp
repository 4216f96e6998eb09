// unit_screen.cpp -- GM_UNIT_INFO: the unit information screen.
//
// The values come from the rules' getters every time the screen is drawn; the screen keeps
// nothing of a unit but the pointer. Its actions go through the rules (DoResupply,
// DoReplacements, the air missions) and are offered only for the current player's unit
// when it was opened from the main map.
#include "screens/unit_screen.h"

#include <cstdio>
#include <cstring>

#include "game/air_flights.h"
#include "game/air_missions.h"
#include "game/campaign_progress.h"
#include "game/equipment.h"
#include "game/leaders.h"
#include "game/player.h"
#include "game/purchase.h"
#include "game/replacements.h"
#include "game/scenario.h"
#include "game/spotting.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "game/unit_actions.h"
#include "game/unit_values.h"
#include "screens/inspect_unit.h"
#include "screens/main_map.h"
#include "screens/main_map_panels.h"
#include "screens/new_equipment.h"
#include "screens/screen_text.h"
#include "screens/unit_panel.h"
#include "shell/app_state.h"
#include "shell/draw_context.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/screen.h"
#include "shell/text_draw.h"
#include "shell/text_entry.h"

Unit* gUnitScreenUnit = nullptr;
u8 gGiftUnitPending = 0;
u8 gRenameFromMap = 0;

namespace {

enum UnitButton : int {
  UNIT_AIR_LIFT = 0,
  UNIT_RESUPPLY = 1,
  UNIT_REPLACE = 2,
  UNIT_RENAME = 3,
  UNIT_INSPECT = 4,
  UNIT_CLOSE = 5,
  UNIT_TEXT_BLOCK = 6,
  UNIT_EXPERIENCE_AREA = 7,
  UNIT_LEADER_AREA = 8,
  UNIT_ATTACHMENT_AREA_1 = 9,
  UNIT_ATTACHMENT_AREA_2 = 10,
  UNIT_CARD = 11,
  UNIT_FLAG = 12,
  UNIT_TRANSPORT = 13,
  UNIT_TARGET_TYPE = 14,
  UNIT_MOVE_MODE = 18,
  UNIT_ABILITY_FIRST = 29,   // 29-32
  UNIT_SCREEN = 33,
  UNIT_BUTTON_COUNT = 34,
};

void UnitScreenButtonBack(int index);
void UnitScreenPostDraw(int index);
void UnitScreenHover();
void RenameShownUnit();
void InspectShownUnit();

Hotspot Button(int left, int shape, int help, HotspotProc click)
{
  return {.flags = HS_ACTIVE | HS_SHOWN | HS_PRE_DRAW, .left = s16(left), .top = 496, .right = s16(left + 25),
          .bottom = 521, .shapeId = s16(shape), .textId = s16(help), .preDraw = UnitScreenButtonBack,
          .click = click, .rightClick = CloseUnitScreen, .hover = UnitScreenHover};
}

// A hint area of the card: hidden, inactive, hovered only.
Hotspot HintArea(int left, int top, int help)
{
  return {.flags = HS_DISABLED, .left = s16(left), .top = s16(top), .right = s16(left + 18), .bottom = s16(top + 17),
          .textId = s16(help), .rightClick = CloseUnitScreen, .hover = UnitScreenHover};
}

// A value icon, 44 x 53: drawn, not active, and without the disabled look.
Hotspot Icon(int left, int top, int shape, int help, u16 flags = HS_SHOWN)
{
  return {.flags = flags, .left = s16(left), .top = s16(top), .right = s16(left + 43), .bottom = s16(top + 52),
          .shapeId = s16(shape), .textId = s16(help), .rightClick = CloseUnitScreen, .hover = UnitScreenHover};
}

// Drawn only when the enter routine gives it a picture; never active.
Hotspot AbilityIcon(int left)
{
  return {.flags = 0, .left = s16(left), .top = 446, .right = s16(left + 20), .bottom = 466,
          .rightClick = CloseUnitScreen, .hover = UnitScreenHover};
}

Hotspot gUnitHotspots[] = {
    {.flags = HS_SHOWN | HS_DISABLED | HS_PRE_DRAW, .left = 271, .top = 496, .right = 296, .bottom = 521,
     .shapeId = 72, .textId = 42, .preDraw = UnitScreenButtonBack, .click = AirLiftShownUnit,
     .rightClick = CloseUnitScreen, .hover = UnitScreenHover},
    Button(355, 73, 43, UnitScreenResupply),
    Button(313, 74, 44, UnitScreenReplace),
    Button(397, 95, 432, RenameShownUnit),
    Button(439, 100, 491, InspectShownUnit),
    Button(481, 98, 110, CloseUnitScreen),
    {.flags = HS_SHOWN | HS_PRE_DRAW | HS_POST_DRAW, .left = 336, .top = 158, .right = 530, .bottom = 173,
     .preDraw = UnitScreenButtonBack, .postDraw = UnitScreenPostDraw, .rightClick = CloseUnitScreen,
     .hover = UnitScreenHover},
    HintArea(337, 101, 192),
    HintArea(337, 126, 193),
    HintArea(428, 101, -1),
    HintArea(428, 126, -1),
    {.flags = HS_ACTIVE | HS_SHOWN | HS_PRE_DRAW | HS_POST_DRAW, .left = 333, .top = 95, .right = 450,
     .bottom = 150, .textId = 491, .preDraw = UnitScreenButtonBack, .postDraw = UnitScreenPostDraw,
     .click = InspectShownUnit, .rightClick = CloseUnitScreen, .hover = UnitScreenHover},
    {.flags = HS_DISABLED, .left = 291, .top = 95, .right = 291, .bottom = 95, .rightClick = CloseUnitScreen,
     .hover = UnitScreenHover},
    Icon(285, 213, -1, -1, 0),   // the transport: drawn only for some types
    Icon(341, 213, -1, -1),
    Icon(397, 213, 225, 75),
    Icon(453, 213, 226, 78),
    Icon(285, 266, 227, 94),
    Icon(341, 266, -1, -1),
    Icon(397, 266, 232, 76),
    Icon(453, 266, 233, 88),
    Icon(285, 319, 234, 77),
    Icon(341, 319, 235, 90),
    Icon(397, 319, 236, 87),
    Icon(453, 319, 237, 89),
    Icon(285, 372, 238, 74),
    Icon(341, 372, 239, 91),
    Icon(397, 372, 240, 92),
    Icon(453, 372, 241, 93),
    AbilityIcon(352),
    AbilityIcon(408),
    AbilityIcon(296),
    AbilityIcon(464),
    {.flags = HS_ACTIVE, .left = 0, .top = 0, .right = 800, .bottom = 600, .rightClick = CloseUnitScreen,
     .hover = UnitScreenHover},
    {.flags = HS_END},
};
static_assert(sizeof gUnitHotspots / sizeof gUnitHotspots[0] == UNIT_BUTTON_COUNT + 1);

// Where each value is printed, centred: left, top, right, bottom.
constexpr s16 kValueRects[UNIT_SCREEN_VALUE_COUNT][4] = {
    {397, 251, 440, 263}, {453, 251, 496, 263}, {285, 310, 328, 322}, {341, 310, 384, 322},
    {397, 310, 440, 322}, {453, 310, 496, 324}, {285, 370, 328, 384}, {341, 370, 384, 384},
    {397, 370, 440, 384}, {453, 370, 496, 384}, {285, 425, 328, 437}, {341, 425, 384, 437},
    {397, 425, 440, 437}, {453, 425, 496, 437},
};

constexpr s16 kReplaceShapes[3] = {74, 141, 140};   // by the unit's purchase kind

constexpr int LEADER_SPOTTING_2 = 3, LEADER_SPOTTING_1 = 23;
constexpr int LEADER_MOVE_1 = 2, LEADER_MOVE_2 = 22;
constexpr int LEADER_RANGE = 5;
constexpr int NAME_BUFFER = UNIT_NAME_CHARS + 1;
constexpr int AREA_TOP_BAR = 2;
enum : int { TEXT_GIFT_NOTICE = 323, TEXT_STRENGTH_LINE = 575 };

// The unit shown, or null when it is gone (freed by a message while shown).
Unit* ShownUnit()
{
  return IsUnitSlotInUse(gUnitScreenUnit) ? gUnitScreenUnit : nullptr;
}

bool IsActionButton(int record) { return record >= UNIT_AIR_LIFT && record <= UNIT_CLOSE; }
bool IsCardArea(int record) { return record >= UNIT_EXPERIENCE_AREA && record <= UNIT_CARD; }
bool IsIconRecord(int record) { return record >= UNIT_TRANSPORT && record < UNIT_SCREEN; }

// Whether the current player may act on the unit from here.
bool MayActOn(const Unit* unit)
{
  return IsLocalPlayersTurn() && !gGiftUnitPending && (gLastGameMode == GM_MAIN_MAP || gRenameFromMap)
         && unit->owner == gCurrentPlayer;
}

void SetActionButtons(Unit* unit)
{
  const bool mayAct = unit != nullptr && MayActOn(unit);
  SetButtonActive(UNIT_AIR_LIFT, mayAct && CanFlyAirMission(unit, MISSION_TRANSPORT, unit->owner));
  SetButtonActive(UNIT_RESUPPLY, mayAct && CanResupplyOwnUnit(unit));
  SetButtonActive(UNIT_REPLACE, mayAct && CanReplaceOwnUnit(unit));
  SetButtonActive(UNIT_RENAME, mayAct);
  SetButtonActive(UNIT_INSPECT, mayAct);
}

const char* FormatValue(char* out, size_t size, const UnitScreenValue& v, int index)
{
  if (index == VALUE_AMMO)
    std::snprintf(out, size, "%d/%d", v.value, v.maximum);
  else
    std::snprintf(out, size, v.defensiveOnly ? "[%d]" : "%d", v.value);
  return out;
}

// The hint of a record: the card areas' own texts, else its help text as plain text.
const char* RecordHint(char* out, size_t size, int record)
{
  const Unit* unit = ShownUnit();
  if (record == UNIT_EXPERIENCE_AREA)
    return FormatCardAreaText(out, size, unit, CARD_AREA_EXPERIENCE);
  if (record == UNIT_LEADER_AREA) {
    if (const char* text = FormatCardAreaText(out, size, unit, CARD_AREA_LEADER))
      return text;
  }
  const int help = gUnitHotspots[record].textId;
  return help >= 0 ? TextOf(TEXT_GUI, help) : nullptr;
}

// The running rename entry: the name line becomes the input line.
void DrawRenameEntry(const char* text)
{
  const Hotspot& block = gUnitHotspots[UNIT_TEXT_BLOCK];
  gRedrawScreen = 0;
  RestoreUnderRect(block.left, block.top, block.right, block.bottom);
  const DrawContext line{block.left, block.top, block.right, block.bottom, gScreenContext.surface};
  SetTextColorIndex(9);
  DrawInputText(0, text, &line);
  SetTextColorIndex(0);
}

// Resupply or replacements when the rule allows, that action's end, and back from here.
void ServiceShownUnit(bool (*allowed)(Unit*), void (*service)(Unit*, bool))
{
  Unit* unit = ShownUnit();
  if (unit == nullptr || !allowed(unit))
    return;
  service(unit, false);
  EndUnitAction(unit, false, false);
  if (gGameMode == GM_UNIT_INFO)
    CloseUnitScreen();
}

}  // namespace

void OpenUnitScreen(Unit* unit)
{
  if (unit == nullptr)
    return;
  gUnitScreenUnit = unit;
  SetGameMode(GM_UNIT_INFO, 1);
}

void InitUnitScreen()
{
  // 1. The list and the backdrop; a gift arrives over a screen that is not the map.
  SetHotspotList(gUnitHotspots);
  SetHelpHotspot(-1);
  gRedrawAll = 1;
  DrawUnitPanelBackdrop(gGiftUnitPending != 0);
  // 2. The actions this visit offers.
  Unit* unit = ShownUnit();
  SetActionButtons(unit);
  if (unit == nullptr)
    return;
  // 3. The replacements button shows the kind of crews that arrive.
  const int kind = ExperienceKind(unit);
  gUnitHotspots[UNIT_REPLACE].shapeId = kReplaceShapes[kind >= 0 && kind <= 2 ? kind : 0];
  // 4. The card's areas, the flag, the equipment's icons.
  SetCardAreaHelps(&gUnitHotspots[UNIT_LEADER_AREA], &gUnitHotspots[UNIT_ATTACHMENT_AREA_1],
                   &gUnitHotspots[UNIT_ATTACHMENT_AREA_2], unit);
  SetUnitFlagArea(gUnitHotspots, UNIT_FLAG, unit);
  SetEquipmentIconRecords(gUnitHotspots, {UNIT_TRANSPORT, UNIT_TARGET_TYPE, UNIT_MOVE_MODE, UNIT_ABILITY_FIRST},
                          GetUnitEquipmentOrNone(unit), GetEquipmentOrNone(unit->ownEquipment).transportType);
}

void DrawUnitScreen()
{
  gRedrawScreen = 0;
  ClearTopAndBottomBars();
  RestoreBackground();
  const Unit* unit = ShownUnit();
  if (unit == nullptr)
    return;
  if (gGiftUnitPending) {
    SetTextColorIndex(9);
    PrintInArea(AREA_TOP_BAR, "%s", TextOf(TEXT_GUI, TEXT_GIFT_NOTICE));
  }
  DrawUnitFlag(unit);
  UnitScreenValue values[UNIT_SCREEN_VALUE_COUNT];
  GetUnitScreenValues(unit, values);
  char text[32];
  for (int i = 0; i < UNIT_SCREEN_VALUE_COUNT; ++i) {
    const s16* r = kValueRects[i];
    SetTextColorIndex(values[i].raised ? 12 : 9);
    PrintCentredInRect(r[0], r[1], r[2], r[3], &gScreenContext, "%s", FormatValue(text, sizeof text, values[i], i));
  }
  SetTextColorIndex(0);
  DrawHotspotTable(gUnitHotspots);
}

void CloseUnitScreen()
{
  if (gGameMode != GM_UNIT_INFO)
    return;
  gRedrawAll = 1;
  if (gGiftUnitPending) {
    ShowNewEquipment(gScenario.players[0].nations[0], gPrevScenarioYear, gPrevScenarioMonth, gCampaignYear,
                     gCampaignMonth);
    gGiftUnitPending = 0;
    return;
  }
  RestoreLastGameMode();
  RequestRedraw(0);
}

void AirLiftShownUnit()
{
  if (Unit* unit = ShownUnit())
    LaunchAirMission(unit->owner, MISSION_DROP, unit, false);   // the cargo decides drop or transport
}

void UnitScreenResupply() { ServiceShownUnit(CanResupplyOwnUnit, DoResupply); }

void UnitScreenReplace() { ServiceShownUnit(CanReplaceOwnUnit, DoReplacements); }

void GetUnitScreenValues(const Unit* unit, UnitScreenValue values[UNIT_SCREEN_VALUE_COUNT])
{
  std::memset(values, 0, sizeof(UnitScreenValue) * UNIT_SCREEN_VALUE_COUNT);
  if (unit == nullptr)
    return;
  const Equipment& equipment = GetUnitEquipmentOrNone(unit);
  // A getter's value and whether an attachment raised it (the getter clears the mark first).
  auto fromGetter = [&](int index, int (*getter)(const Unit*), u32 defensiveFlag) {
    values[index].value = getter(unit);
    values[index].raised = gBonusApplied != 0;
    values[index].defensiveOnly = (equipment.flags & defensiveFlag) != 0;
  };
  values[VALUE_AMMO].value = unit->ammo / 2;
  values[VALUE_AMMO].maximum = GetMaxAmmo(unit);
  values[VALUE_AMMO].raised = gBonusApplied != 0;
  // Spotting, movement and range as the rules use them, raised by attachments or the leader.
  gBonusApplied = 0;
  values[VALUE_SPOTTING].value = GetSpottingRange(unit, true);
  values[VALUE_SPOTTING].raised = gBonusApplied != 0 || HasLeaderAbility(unit, LEADER_SPOTTING_2)
                                  || HasLeaderAbility(unit, LEADER_SPOTTING_1);
  const bool cav = HasAttachment(unit, ATTACH_CAV);
  const int profile = equipment.profile;
  values[VALUE_PROFILE].value = cav ? (profile > 1 ? profile - 1 : 0) : profile;
  values[VALUE_PROFILE].raised = cav && profile != 0;
  values[VALUE_MOVE].value = GetMaxMovement(unit);
  values[VALUE_MOVE].raised = equipment.move != 0
                              && (HasLeaderAbility(unit, LEADER_MOVE_1) || HasLeaderAbility(unit, LEADER_MOVE_2));
  values[VALUE_RANGE].value = GetUnitRange(unit);
  values[VALUE_RANGE].raised = equipment.range != 0 && HasLeaderAbility(unit, LEADER_RANGE);
  fromGetter(VALUE_SOFT_ATTACK, GetSoftAttack, EQUIP_DEF_SOFT_ATTACK);
  fromGetter(VALUE_CLOSE_COMBAT, GetCloseCombat, EQUIP_NO_CLOSE_ATTACK);
  fromGetter(VALUE_HELI_ATTACK, GetHelicopterAttack, EQUIP_DEF_HELI_ATTACK);
  fromGetter(VALUE_HARD_ATTACK, GetHardAttack, EQUIP_DEF_HARD_ATTACK);
  fromGetter(VALUE_AIR_ATTACK, GetAirAttack, EQUIP_DEF_AIR_ATTACK);
  fromGetter(VALUE_CLOSE_DEFENCE, GetCloseCombat, 0);   // the defence row: no brackets
  fromGetter(VALUE_AIR_DEFENCE, GetAirDefense, 0);
  values[VALUE_GROUND_DEFENCE].value = equipment.groundDefense;
  values[VALUE_INDIRECT_DEFENCE].value = equipment.indirectDefense;
  gBonusApplied = 0;
}

bool SetPlayerGivenName(Unit* unit, const char* text)
{
  if (unit == nullptr || text == nullptr || text[0] == 0)
    return false;
  // A name id read from a file is trusted only inside the slot.
  int index = -1;
  if ((unit->flags & UF_PLAYER_NAME) && unit->nameId < TEXTS_PER_SLOT)
    index = AllocTextAt(TEXT_UNIT_NAMES, unit->nameId, NAME_BUFFER);
  else
    index = AllocText(TEXT_UNIT_NAMES, NAME_BUFFER);
  if (index < 0)
    return false;
  // At most 20 characters into the zeroed 21 bytes: the name stays terminated.
  std::memcpy(gTextTable[TEXT_UNIT_NAMES][index], text, strnlen(text, UNIT_NAME_CHARS));
  unit->nameId = u16(index);
  unit->flags |= UF_PLAYER_NAME;
  return true;
}

namespace {

void UnitScreenButtonBack(int index)
{
  const Hotspot& h = gUnitHotspots[index];
  RestoreUnderRect(h.left, h.top, h.right, h.bottom);
}

void UnitScreenPostDraw(int index)
{
  const Unit* unit = ShownUnit();
  if (unit == nullptr)
    return;
  const Hotspot& h = gUnitHotspots[index];
  if (index == UNIT_CARD) {
    DrawUnitCard(unit, &h);
    return;
  }
  if (index != UNIT_TEXT_BLOCK)
    return;
  SetTextColorIndex(9);
  if (!gGiftUnitPending)
    PrintXY(h.left, h.top, &gScreenContext, "%s", GetUnitName(unit));
  PrintXY(h.left, h.top + 13, &gScreenContext, "%s", GetEquipmentName(unit));
  PrintXY(h.left, h.top + 26, &gScreenContext, "%s", GetClassName(&GetUnitEquipmentOrNone(unit)));
  char line[TEXT_BUFFER_SIZE];
  PrintXY(h.left, h.top + 39, &gScreenContext, "%s",
          FormatText(line, sizeof line, TEXT_GUI, TEXT_STRENGTH_LINE, "dd", int(unit->strength),
                     int(unit->strength) + GetReplacementCount(unit)));
  SetTextColorIndex(0);
}

void UnitScreenHover()
{
  const int record = gActiveButton;
  const int old = gHelpButton;
  if (record == old || record < 0 || record >= UNIT_BUTTON_COUNT)
    return;
  // 1. The old record loses its highlight.
  if (old >= 0 && old < UNIT_BUTTON_COUNT) {
    if ((IsActionButton(old) && (gUnitHotspots[old].flags & HS_ACTIVE)) || IsIconRecord(old))
      DrawHotspot(old);
    if (IsCardArea(old) && !IsCardArea(record))
      DrawHotspot(UNIT_CARD);
  }
  // 2. The new one gets it.
  Hotspot& h = gUnitHotspots[record];
  if (IsActionButton(record) && (h.flags & HS_ACTIVE)) {
    DrawHotspotHighlight();
  } else if (IsCardArea(record) && !IsCardArea(old)) {
    DrawShape(&gScreenContext, &gInfoShapes, UNIT_CARD_HIGHLIGHT, UNIT_CARD_LEFT, UNIT_CARD_TOP);
  } else if (IsIconRecord(record) && (h.flags & HS_SHOWN)) {
    h.flags |= HS_CHECKED;   // the lit look, this once
    DrawHotspot(record);
    h.flags &= ~HS_CHECKED;
  }
  // 3. Its hint above the panel.
  char text[TEXT_BUFFER_SIZE];
  ShowUnitPanelHint(RecordHint(text, sizeof text, record));
  SetHelpHotspot(record);
}

void RenameShownUnit()
{
  Unit* unit = ShownUnit();
  if (unit == nullptr)
    return;
  if (gLastGameMode == GM_MAIN_MAP)
    gRenameFromMap = 1;
  EnterText(UNIT_NAME_CHARS, 0, GetUnitName(unit), DrawRenameEntry);   // a longer name is cut
  // Esc (or a message that closed the entry) keeps the old name, as an empty text does.
  if (!gEntryCancelled)
    SetPlayerGivenName(unit, gEntryText);
  ReplayDeferredClick();
  gRenameFromMap = 0;
  RequestRedraw(1);
}

void InspectShownUnit()
{
  Unit* unit = ShownUnit();
  if (unit == nullptr)
    return;
  // The inspection returns where this screen came from; a gift's comes back here.
  gInspectUnitPtr = unit;
  SetGameModeReturningTo(GM_INSPECT_UNIT, gGiftUnitPending ? s32(GM_UNIT_INFO) : gLastGameMode, 1);
}

}  // namespace
