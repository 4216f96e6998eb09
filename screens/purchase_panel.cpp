// purchase_panel.cpp -- the purchase screen's information panel, and the value and icon
// drawing the army roster's panel shares.
//
// gPreviewUnit is the only unit this file changes. Values come from the rules' getters at
// every draw; gBonusApplied, which each getter leaves, picks the colour.
#include "screens/purchase_panel.h"

#include <algorithm>
#include <cstdio>

#include "game/equipment.h"
#include "game/player.h"
#include "game/purchase.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "screens/purchase_screen.h"
#include "screens/unit_panel.h"
#include "shell/draw_context.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/screen.h"
#include "shell/text_draw.h"

// Fills and draws the information panel beside the purchase lists, using gPreviewUnit as a scratch
// copy of what would be bought or upgraded. ShowInPurchasePanel loads that copy, and the level and
// attachment buttons then alter it. Each change ends in RefreshPurchasePanel, which settles the
// attachments first, then the icons, the cost and the Buy and Sell buttons, and draws last. The
// icon and value routines take their hotspot list, unit and first text area as arguments, so they
// do not depend on the purchase table.
const s16 gPanelIconShapes[PANEL_VALUE_ICONS] = {-1, -1, 225, 226, 227, -1, 232, 233,
                                                 234, 235, 236, 237, 238, 239, 240, 241};
// Runs parallel to gPanelIconShapes: entry 2 pairs shape 225 with help 75, and entry 6 pairs shape
// 232 with help 76. An entry of -1 has neither.
const s16 gPanelIconHelps[PANEL_VALUE_ICONS] = {-1, -1, 75, 78, 94, -1, 76, 88, 77, 90, 87, 89, 74, 91, 92, 93};

namespace {

// Attachments are numbered from 1 to 9; 0 in a unit's slot means the slot is empty.
constexpr int ATTACHMENTS = 9;
constexpr int ABILITY_ICONS = EQUIPMENT_ABILITY_ICONS;
constexpr int MOVE_MODE_ICON_NONE = 228;
constexpr int PANEL_VALUES = 14;
constexpr int LEVEL_EXPERIENCE = 100;   // experience points per level

enum : int {
  // AREA_VALUES is the first of 14 consecutive areas, 37 to 50, filled by DrawUnitPanelValues.
  AREA_PRESTIGE = 31, AREA_COST = 32, AREA_NAME = 33, AREA_CLASS = 34, AREA_EQUIPMENT = 35,
  AREA_FLAG = 36, AREA_VALUES = 37,
};
enum : int { TEXT_PRESTIGE = 113, TEXT_COST = 480, TEXT_MOVE_MODES = 584, TEXT_TARGET_TYPES = 70 };
enum : int { FLAG_X = 422, FLAG_Y = 78 };
// These sets are assigned whole, so giving a record one of them also drops its HS_CHECKED mark.
constexpr u16 FLAGS_ICON = HS_PRE_DRAW | HS_SHOWN;
constexpr u16 FLAGS_ON = HS_PRE_DRAW | HS_SHOWN | HS_ACTIVE;
constexpr u16 FLAGS_OFF = HS_PRE_DRAW | HS_SHOWN | HS_DISABLED;
constexpr u16 FLAGS_HIDDEN = HS_TRANSPARENT;

const UnitPanelRecords kPurchaseRecords = {PURCHASE_PANEL_FLAG, PURCHASE_ICON_FIRST, PURCHASE_ICON_FIRST + 1,
                                           PURCHASE_ICON_FIRST + 5, PURCHASE_ABILITY_FIRST};

bool IsUpgradeMode() { return gGameMode == GM_UPGRADE; }
// At most one of the two flags is set; with both at 0 the panel is empty.
bool PanelShowsSomething() { return gPanelShowsUnit || gPanelShowsEquipment; }

void SetRecordFlags(int index, u16 flags)
{
  gPurchaseHotspots[index].flags = flags;
}

void SetRecordLook(Hotspot* list, int index, int shape, int help, u16 flags)
{
  list[index].shapeId = s16(shape);
  list[index].textId = s16(help);
  list[index].flags = flags;
}

int CountAttachments(const Unit* unit)
{
  return (unit->attachments[0] != 0 ? 1 : 0) + (unit->attachments[1] != 0 ? 1 : 0);
}

int LevelFlags(int level)
{
  return level == 2 ? int(UF_BOUGHT_LEVEL2) : level == 1 ? int(UF_BOUGHT_LEVEL1) : 0;
}

// Level, experience and the bought-level bits must agree. Level 2 gives 200 experience and
// UF_BOUGHT_LEVEL2, and both bits are cleared first so that an earlier level leaves no trace.
void ApplyLevelToPreview(int level)
{
  gPreviewUnit.level = u8(level);
  gPreviewUnit.experience = u16(level * LEVEL_EXPERIENCE);
  gPreviewUnit.flags = (gPreviewUnit.flags & ~u32(UF_BOUGHT_LEVEL1 | UF_BOUGHT_LEVEL2)) | u32(LevelFlags(level));
}

u8 FullAmmo(const Unit* unit)
{
  // Twice the maximum, capped to fit the byte: 8 gives 16, while 130 would give 260 and is stored
  // as 255.
  return u8(std::min(GetMaxAmmo(unit) * 2, 255));
}

// A unit record for the chosen equipment, as it would be bought.
void MakePreviewForEquipment(const Equipment& equipment)
{
  // The caller must already have set gPanelShowsEquipment, or UpdateLevelButtons would not write
  // the level into the preview.
  gPreviewUnit = Unit{};
  gPreviewUnit.nation = equipment.nation;
  // Placed after the reset and the nation: it reads the nation to see whether level 2 is allowed,
  // and it writes level, experience and flags that the reset would wipe.
  UpdateLevelButtons();
  gPreviewUnit.nameId = u16(gBuyEquipment);
  gPreviewUnit.owner = u8(gCurrentPlayer);
  gPreviewUnit.side = u8(GetPlayerPtr(gCurrentPlayer) != nullptr ? GetPlayerPtr(gCurrentPlayer)->side : 0);
  gPreviewUnit.status = US_RESERVE;
  gPreviewUnit.strength = 10;
  gPreviewUnit.maxStrength = 10;
  // The preview is neither on the map nor in a unit slot, so both fields hold -1.
  gPreviewUnit.mapObject = -1;
  gPreviewUnit.slot = -1;
}

void ShowPanelFlag(int nation)
{
  // Nation 1 uses frame 0 and nation 20 frame 19; other numbers leave the flag undrawn.
  if (nation >= 1 && nation <= 20)
    DrawShape(&gScreenContext, &gFlagShapes, nation - 1, FLAG_X, FLAG_Y);
}

// "%d", or "[%d]" for a value the equipment uses only in defence.
void PrintValue(int area, int value, bool raised, bool bracketed)
{
  SetTextColorIndex(raised ? 12 : 9);
  if (bracketed)
    PrintInArea(area, "[%d]", value);
  else
    PrintInArea(area, "%d", value);
}

void PrintGetterValue(int area, int (*getter)(const Unit*), const Unit* unit, bool bracketed)
{
  // The getter runs in a statement of its own because it sets gBonusApplied, and the order in
  // which call arguments are evaluated is not fixed.
  const int value = getter(unit);
  PrintValue(area, value, gBonusApplied != 0, bracketed);
  // Cleared so that a later value does not take on this one's colour.
  gBonusApplied = 0;
}

}  // namespace

void ShowInPurchasePanel(int kind)
{
  if (kind == PANEL_OWN_UNIT) {
    const Unit* unit = GetUnitPtr(gCurrentPlayer, gPurchaseUnit);
    // A copy, so changes made in the panel do not reach the player's own unit. A missing unit
    // gives an empty record.
    gPreviewUnit = unit != nullptr ? *unit : Unit{};
    gPanelShowsUnit = 1;
    gPanelShowsEquipment = 0;
    UpdateLevelButtons();
  } else if (kind == PANEL_EQUIPMENT) {
    const Equipment* equipment = GetEquipmentPtr(gBuyEquipment);
    if (gBuyEquipment == 0 || equipment == nullptr) {
      gPanelShowsUnit = gPanelShowsEquipment = 0;
    } else {
      gPanelShowsUnit = 0;
      gPanelShowsEquipment = 1;
      // The attachments chosen so far stay with the next equipment shown.
      const u8 kept[2] = {gPreviewUnit.attachments[0], gPreviewUnit.attachments[1]};
      // An upgrade starts from the existing unit and so keeps its experience and other fields,
      // while a purchase starts from a new record. Both overwrite the attachments, hence the saved
      // pair.
      const Unit* upgraded = GetUnitPtr(gCurrentPlayer, gPurchaseUnit);
      if (IsUpgradeMode() && upgraded != nullptr)
        gPreviewUnit = *upgraded;
      else
        MakePreviewForEquipment(*equipment);
      gPreviewUnit.ownEquipment = gPreviewUnit.currentEquipment = u16(gBuyEquipment);
      gPreviewUnit.attachments[0] = kept[0];
      gPreviewUnit.attachments[1] = kept[1];
      // Computed last, since the maximum is asked for the preview as a whole, with its new
      // equipment and attachments in place.
      gPreviewUnit.ammo = FullAmmo(&gPreviewUnit);
    }
  } else {
    gPanelShowsUnit = gPanelShowsEquipment = 0;
    UpdateLevelButtons();
  }
  RefreshPurchasePanel();
}

void RefreshPurchasePanel()
{
  // Has to come first: it drops attachments the equipment cannot take and sums
  // gAttachmentSurcharge, and the values and the cost below depend on both.
  UpdateAttachmentButtons();
  Hotspot& card = gPurchaseHotspots[PURCHASE_PANEL_CARD];
  // Only the active bit changes; the card keeps its other flags.
  card.flags = PanelShowsSomething() ? u16(card.flags | HS_ACTIVE) : u16(card.flags & ~HS_ACTIVE);
  for (int index : {int(PURCHASE_PANEL_CARD), PURCHASE_LEVEL_FIRST, PURCHASE_LEVEL_FIRST + 1, PURCHASE_LEVEL_FIRST + 2})
    DrawHotspot(index);
  // The backgrounds are restored while the records still carry their old shapes, before
  // SetUnitPanelIcons replaces or hides them.
  for (int index : {PURCHASE_ICON_FIRST, PURCHASE_ICON_FIRST + 1, PURCHASE_ABILITY_FIRST, PURCHASE_ABILITY_FIRST + 1,
                    PURCHASE_ABILITY_FIRST + 2, PURCHASE_ABILITY_FIRST + 3})
    RestorePurchaseButtonBackground(index);
  if (PanelShowsSomething()) {
    SetUnitPanelIcons(gPurchaseHotspots, kPurchaseRecords, &gPreviewUnit);
  } else {
    ClearUnitPanelValues(AREA_VALUES);
    SetUnitPanelIcons(gPurchaseHotspots, kPurchaseRecords, nullptr);
  }
  ShowPurchaseCost();
  const int cost = GetPurchaseCost(gBuyEquipment, gBuyPriceKind);
  const Player* player = GetPlayerPtr(gCurrentPlayer);
  const int prestige = player != nullptr ? gPrestige[gCurrentPlayer] : 0;
  // An upgrade can cost less than nothing when attachments are given up, and is then allowed
  // whatever the prestige. Otherwise the prestige must cover the cost: 100 buys at 100 but not at
  // 120.
  SetListButtonActive(gPurchaseHotspots, PURCHASE_BUY, cost < 0 || prestige >= cost);
  if (IsUpgradeMode()) {
    SetRecordFlags(PURCHASE_SELL, FLAGS_HIDDEN);
  } else {
    SetRecordFlags(PURCHASE_SELL, FLAGS_ICON);
    SetListButtonActive(gPurchaseHotspots, PURCHASE_SELL, gPurchaseUnit != -1);
  }
  DrawPurchasePanel();
}

bool CanTakeAttachment(const Unit* unit, int attachment)
{
  if (attachment < 1 || attachment > ATTACHMENTS)
    return false;
  // The class decides: three attachments suit every class, two are closed to artillery, and the
  // rest are closed to helicopters.
  const int equipClass = GetUnitEquipmentOrNone(unit).equipClass;
  switch (attachment) {
    case ATTACH_CAV:
    case ATTACH_ANTITANK:
    case ATTACH_MUNITION: return true;
    case ATTACH_ATTACK_HELI:
    case ATTACH_FIST: return equipClass != CLASS_ARTILLERY;
    default: return equipClass != CLASS_HELICOPTER;
  }
}

void RemoveAttachment(Unit* unit, int attachment)
{
  // Clears the first match and does not move the other one up, so slot 0 may be empty while slot 1
  // is in use. An attachment the unit lacks changes nothing.
  for (u8& slot : unit->attachments)
    if (slot == attachment) {
      slot = 0;
      return;
    }
}

// Takes the first free slot and does nothing when both are full. It does not look for duplicates,
// so the caller must.
void AddAttachment(Unit* unit, int attachment)
{
  for (u8& slot : unit->attachments)
    if (slot == 0) {
      slot = u8(attachment);
      return;
    }
}

void UpdateAttachmentButtons()
{
  // Summed afresh on each call, so repeated refreshes do not add up; two attachments give twice
  // ATTACHMENT_COST.
  gAttachmentSurcharge = 0;
  for (int n = 1; n <= ATTACHMENTS; ++n) {
    Hotspot& button = gPurchaseHotspots[PURCHASE_ATTACHMENT_FIRST + n - 1];
    if (!PanelShowsSomething() || !CanTakeAttachment(&gPreviewUnit, n)) {
      button.flags = FLAGS_OFF;
      if (PanelShowsSomething())
        RemoveAttachment(&gPreviewUnit, n);   // switching to such equipment drops it
      continue;
    }
    button.flags = FLAGS_ON;
    if (HasAttachment(&gPreviewUnit, n)) {
      button.flags |= HS_CHECKED;
      gAttachmentSurcharge = s16(gAttachmentSurcharge + ATTACHMENT_COST);
    }
  }
  // Needs a second pass, because the first may still remove attachments and so free a slot. With
  // both slots full the unchecked buttons go off, while the checked ones stay on so that they can
  // be taken back.
  if (PanelShowsSomething() && CountAttachments(&gPreviewUnit) == 2)
    for (int n = 1; n <= ATTACHMENTS; ++n) {
      Hotspot& button = gPurchaseHotspots[PURCHASE_ATTACHMENT_FIRST + n - 1];
      if (!(button.flags & HS_CHECKED))
        button.flags = FLAGS_OFF;
    }
  // Drawn only now, when both passes have settled the flags.
  for (int n = 0; n < ATTACHMENTS; ++n)
    DrawHotspot(PURCHASE_ATTACHMENT_FIRST + n);
}

void UpdateLevelButtons()
{
  if (IsUpgradeMode()) {
    for (int i = 0; i < BUY_LEVELS; ++i)
      SetRecordFlags(PURCHASE_LEVEL_FIRST + i, FLAGS_HIDDEN);
    // Marks that no level applies to an upgrade; the next call in purchase mode turns it back into
    // level 0.
    gBuyLevel = -1;
    return;
  }
  const bool chosen = gBuyEquipment != 0 && gPanelShowsEquipment;
  const bool levelTwo = IsLevelTwoNation(gPreviewUnit.nation);
  if (gBuyLevel < 0)
    gBuyLevel = 0;
  // A level 2 chosen for one nation falls back to 1 when the next equipment's nation has no level
  // 2.
  if (chosen && !levelTwo && gBuyLevel > 1)
    gBuyLevel = 1;
  for (int i = 0; i < BUY_LEVELS; ++i) {
    // Levels 0 and 1 are open for any chosen equipment, level 2 only for some nations. With no
    // equipment chosen all of them are off.
    const bool on = chosen && (i < 2 || levelTwo);
    SetRecordFlags(PURCHASE_LEVEL_FIRST + i, on ? FLAGS_ON : FLAGS_OFF);
    if (chosen && i == gBuyLevel)
      gPurchaseHotspots[PURCHASE_LEVEL_FIRST + i].flags |= HS_CHECKED;
  }
  if (chosen)
    ApplyLevelToPreview(gBuyLevel);
}

void OnLevelButtonClick()
{
  const int level = gActiveButton - PURCHASE_LEVEL_FIRST;
  if (IsUpgradeMode() || gBuyEquipment == 0 || level < 0 || level >= BUY_LEVELS || level == gBuyLevel)
    return;
  // Repeats the rule behind the button's state, so a click cannot select a level the nation lacks.
  if (level == 2 && !IsLevelTwoNation(gPreviewUnit.nation))
    return;
  gBuyLevel = s16(level);
  UpdateLevelButtons();
  ApplyLevelToPreview(level);
  RefreshPurchasePanel();
  RefreshBuyCells(false);   // the cells' pictures show the level
}

void OnAttachmentButtonClick()
{
  const int attachment = gActiveButton - PURCHASE_ATTACHMENT_FIRST + 1;
  if (attachment < 1 || attachment > ATTACHMENTS || !PanelShowsSomething())
    return;
  const Hotspot& button = gPurchaseHotspots[gActiveButton];
  // A click toggles: a checked attachment is removed, and an unchecked one is added only if the
  // class allows it and a slot is free. The refresh then updates the buttons and the price.
  if (button.flags & HS_CHECKED)
    RemoveAttachment(&gPreviewUnit, attachment);
  else if (CanTakeAttachment(&gPreviewUnit, attachment) && CountAttachments(&gPreviewUnit) < 2)
    AddAttachment(&gPreviewUnit, attachment);
  RefreshPurchasePanel();
}

int GetPurchaseCost(int equipment, int priceKind)
{
  if (IsUpgradeMode()) {
    const Unit* unit = GetUnitPtr(gCurrentPlayer, gPurchaseUnit);
    if (unit == nullptr || gPurchaseUnit == -1)
      return 0;
    // Attachments the unit already has are not charged again. Going from one to two adds one
    // ATTACHMENT_COST, and giving up the only one subtracts one, so the result may be negative.
    return GetUpgradeCost(unit, equipment) + gAttachmentSurcharge - ATTACHMENT_COST * CountAttachments(unit);
  }
  if (equipment == 0)
    return 0;
  // The rules' own price, so that the line shows what PurchaseUnit charges.
  PurchaseRequest request{};
  request.equipment = s16(equipment);
  request.attachment1 = gPreviewUnit.attachments[0];
  request.attachment2 = gPreviewUnit.attachments[1];
  request.player = gCurrentPlayer;
  request.priceKind = u8(priceKind);
  request.level = gBuyLevel;
  const int cost = PurchaseCost(request);
  // A negative answer from the rules is shown as 0, so in purchase mode the result is never below
  // 0.
  return cost < 0 ? 0 : cost;
}

void ShowPurchaseCost()
{
  SetTextColorIndex(9);
  PrintInArea(AREA_COST, "%s %d", TextOf(TEXT_GUI, TEXT_COST), GetPurchaseCost(gBuyEquipment, gBuyPriceKind));
  SetTextColorIndex(0);
}

void ShowPurchasePrestige()
{
  // The range is tested because the player number indexes gPrestige directly; outside it the line
  // shows 0.
  const int prestige = gCurrentPlayer >= 0 && gCurrentPlayer < MAX_PLAYERS ? gPrestige[gCurrentPlayer] : 0;
  SetTextColorIndex(9);
  PrintInArea(AREA_PRESTIGE, "%s %d", TextOf(TEXT_GUI, TEXT_PRESTIGE), prestige);
  SetTextColorIndex(0);
}

void DrawPurchasePanel()
{
  if (!PanelShowsSomething()) {
    for (int area : {AREA_NAME, AREA_CLASS, AREA_EQUIPMENT, AREA_COST, AREA_FLAG})
      ClearTextArea(area);
    ClearUnitPanelValues(AREA_VALUES);
    // Follows the clearing loop, which includes AREA_COST and would wipe the line if it ran
    // afterwards.
    ShowPurchaseCost();
    return;
  }
  ShowPurchaseCost();
  ShowPanelFlag(gPreviewUnit.nation);
  SetTextColorIndex(9);
  PrintInArea(AREA_NAME, "%s", GetUnitName(&gPreviewUnit));
  PrintInArea(AREA_CLASS, "%s", GetClassName(&GetUnitEquipmentOrNone(&gPreviewUnit)));
  PrintInArea(AREA_EQUIPMENT, "%s", GetEquipmentName(&gPreviewUnit));
  DrawUnitPanelValues(&gPreviewUnit, AREA_VALUES);
  for (int index : {PURCHASE_ICON_FIRST, PURCHASE_ICON_FIRST + 1, PURCHASE_ICON_FIRST + 5, PURCHASE_ABILITY_FIRST,
                    PURCHASE_ABILITY_FIRST + 1, PURCHASE_ABILITY_FIRST + 2, PURCHASE_ABILITY_FIRST + 3})
    DrawHotspot(index);
}

void SetUnitPanelIcons(Hotspot* list, const UnitPanelRecords& records, const Unit* unit)
{
  // All ability records are emptied first, so that icons of the unit shown before do not remain.
  // They keep HS_PRE_DRAW on top of the hidden flags.
  for (int i = 0; i < ABILITY_ICONS; ++i)
    SetRecordLook(list, records.abilityFirst + i, -1, -1, u16(FLAGS_HIDDEN | HS_PRE_DRAW));
  // An empty panel still shows a target type and a move mode icon as placeholders, without
  // transport or flag help.
  if (unit == nullptr) {
    list[records.flag].textId = -1;
    SetRecordLook(list, records.transport, -1, -1, FLAGS_HIDDEN);
    SetRecordLook(list, records.targetType, 224, TEXT_TARGET_TYPES + int(TARGET_HARD), FLAGS_ICON);
    SetRecordLook(list, records.moveMode, MOVE_MODE_ICON_NONE, TEXT_MOVE_MODES, FLAGS_ICON);
    return;
  }
  // The same nation minus 1 as the flag's frame: nation 5 gives 4, and a number outside 1 to 20
  // gives -1.
  list[records.flag].textId = s16(unit->nation >= 1 && unit->nation <= 20 ? unit->nation - 1 : -1);
  const Equipment& equipment = GetUnitEquipmentOrNone(unit);
  SetEquipmentIconRecords(list, {records.transport, records.targetType, records.moveMode, records.abilityFirst},
                          equipment, equipment.transportType);
}

void DrawUnitPanelValues(const Unit* unit, int firstArea)
{
  if (unit == nullptr)
    return;
  const Equipment& equipment = GetUnitEquipmentOrNone(unit);
  const bool cav = HasAttachment(unit, ATTACH_CAV);
  const bool heli = HasAttachment(unit, ATTACH_ATTACK_HELI);
  const int a = firstArea;
  PrintGetterValue(a + 0, GetMaxAmmo, unit, false);
  // Each of the two attachments adds 1, so a base of 2 with both shows 4 in the bonus colour.
  PrintValue(a + 1, equipment.spotting + (cav ? 1 : 0) + (heli ? 1 : 0), cav || heli, false);
  // The attachment lowers the profile by 1 but not below 0. The smaller number still gets the
  // bonus colour, and a profile already at 0 stays plain.
  const bool lowProfile = cav && equipment.profile != 0;
  PrintValue(a + 2, lowProfile ? equipment.profile - 1 : equipment.profile, lowProfile, false);
  PrintValue(a + 3, equipment.move, false, false);
  PrintValue(a + 4, equipment.range, false, false);
  PrintGetterValue(a + 5, GetSoftAttack, unit, (equipment.flags & EQUIP_DEF_SOFT_ATTACK) != 0);
  PrintGetterValue(a + 6, GetCloseCombat, unit, (equipment.flags & EQUIP_NO_CLOSE_ATTACK) != 0);
  // Close combat appears twice: in brackets at offset 6 when the equipment cannot attack that way,
  // and without brackets at offset 10.
  PrintGetterValue(a + 10, GetCloseCombat, unit, false);
  PrintGetterValue(a + 7, GetHelicopterAttack, unit, (equipment.flags & EQUIP_DEF_HELI_ATTACK) != 0);
  PrintGetterValue(a + 8, GetHardAttack, unit, (equipment.flags & EQUIP_DEF_HARD_ATTACK) != 0);
  PrintGetterValue(a + 9, GetAirAttack, unit, (equipment.flags & EQUIP_DEF_AIR_ATTACK) != 0);
  PrintGetterValue(a + 12, GetAirDefense, unit, false);
  PrintValue(a + 11, equipment.groundDefense, false, false);
  PrintValue(a + 13, equipment.indirectDefense, false, false);
  SetTextColorIndex(0);
}

void ClearUnitPanelValues(int firstArea)
{
  // Covers offsets 0 to 13, the same ones DrawUnitPanelValues fills; a value added there needs
  // PANEL_VALUES raised.
  for (int i = 0; i < PANEL_VALUES; ++i)
    ClearTextArea(firstArea + i);
}

void RestoreUnderButtonPicture(const Hotspot& record, int area, int grow, int extraBottom)
{
  int left = record.left, top = record.top, right = record.right, bottom = record.bottom;
  int frame = record.shapeId;
  // GetGuiShape takes the frame by pointer and may change it, so a local copy is passed, and the
  // lookup below uses that copy.
  const ShapeTable* table = frame >= 0 ? GetGuiShape(&frame) : nullptr;
  if (const ShapeItem* item = GetShapeItem(table, frame)) {
    // The picture's own offset and size replace the record's rectangle: left 100 with offset 3 and
    // width 20 covers 103 to 122. Without a picture the record's rectangle stands.
    left = record.left + item->xOffset;
    top = record.top + item->yOffset;
    right = left + item->width - 1;
    bottom = top + item->height - 1;
  }
  // The text area is borrowed to do the clearing and keeps this rectangle afterwards, so its index
  // must not belong to an area whose position matters. A grow of 2 widens 103 to 122 into 101 to
  // 124.
  TextArea& a = gTextAreas[area];
  a.x1 = s16(left - grow);
  a.y1 = s16(top - grow);
  a.x2 = s16(right + grow);
  a.y2 = s16(bottom + grow + extraBottom);
  ClearTextArea(area);
}
