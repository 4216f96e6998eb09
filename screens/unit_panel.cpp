// unit_panel.cpp -- the panel of the unit information and inspection screens, its hint, the
// nation flag and the texts of the card's hint areas.
#include "screens/unit_panel.h"

#include <cstdio>

#include "game/equipment.h"
#include "game/leaders.h"
#include "game/purchase.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "screens/briefing.h"
#include "screens/screen_text.h"
#include "shell/draw_context.h"
#include "shell/hotspot.h"
#include "shell/interface_shapes.h"
#include "shell/screen.h"
#include "shell/shape.h"
#include "shell/text_draw.h"

namespace {

// Fills and draws the parts that two unit screens have in common. The Set functions write
// pictures, help texts and flags into records of the caller's hotspot list, and the screen draws
// them later with its own table. The caller chooses the record indices, so this code depends on no
// particular list. Erasing relies on the background that DrawUnitPanelBackdrop saved, so that has
// to run before RestoreUnderRect. The texts for hints are built separately, on request, into the
// caller's buffer.
constexpr int FLAG_CENTRE_X = 291, FLAG_TOP = 95;
// Nation 1 uses frame 20 and nation 20 frame 39.
constexpr int MEDIUM_FLAG_FIRST = 19;   // + nation 1-20
constexpr int HINT_Y = 60;
constexpr int MOVABLE_AREA = 263;       // a saved-background area screens move where they need it
constexpr int TEXT_LEADER = 193;
constexpr int TEXT_ATTACHMENT_NAMES = 19;   // + attachment 1-9
constexpr int TEXT_ABILITY_NAMES = 269;     // + ability
constexpr int TEXT_EXPERIENCE_LINE = 580;   // + purchase kind, a %d format

// Icons of the equipment's ability flags, in the order the records fill: flag, shape, help.
struct AbilityIconDef {
  u32 flag;
  s16 shape, help;
};
constexpr AbilityIconDef kAbilityIcons[] = {
    {EQUIP_ENGINEER_1, 121, 465},   {EQUIP_BRIDGING, 124, 466},       {EQUIP_PARATROOP, 127, 467},
    {EQUIP_SUPPLY, 128, 468},       {EQUIP_RIVER_CROSSING, 126, 469}, {EQUIP_LIGHT_INFANTRY, 123, 470},
    {EQUIP_CLEAR_ENTRENCH, 122, 471}, {EQUIP_FAST_ENTRENCH, 125, 472},
};

// Move-mode icons by mode 0-11.
constexpr s16 kMoveModeShapes[12] = {228, 228, 228, 231, 228, 230, 229, 229, 228, 229, 231, 231};
// Must equal the length of kMoveModeShapes, because it is the bound that guards the index into it.
constexpr int MOVE_MODES_SHOWN = 12;
constexpr int TEXT_MOVE_MODES = 584;

// Changes HS_SHOWN alone among the flags, so whatever else the list gave the record survives a
// change of unit. Callers pass -1 for no picture or no help.
void SetIconRecord(Hotspot* list, int record, int shape, int help, bool shown)
{
  Hotspot& h = list[record];
  h.shapeId = s16(shape);
  h.textId = s16(help);
  h.flags = shown ? u16(h.flags | HS_SHOWN) : u16(h.flags & ~HS_SHOWN);
}

bool IsNation(int nation) { return nation >= 1 && nation <= 20; }
bool IsAttachment(int attachment) { return attachment >= 1 && attachment <= 9; }

}  // namespace

void DrawUnitPanelBackdrop(bool copyMap)
{
  DrawPanelBackdrop(&gAirShapes, 0, UNIT_PANEL_X, UNIT_PANEL_Y, copyMap);
}

void RestoreUnderRect(int left, int top, int right, int bottom)
{
  // The saved background, not the panel frame drawn again: the frame is translucent there.
  TextArea& area = gTextAreas[MOVABLE_AREA];
  // The rectangle stays in the shared area afterwards, so every user of area 263 must set its own
  // before clearing.
  area.x1 = s16(left);
  area.y1 = s16(top);
  area.x2 = s16(right);
  area.y2 = s16(bottom);
  ClearTextArea(MOVABLE_AREA);
}

void ShowUnitPanelHint(const char* text)
{
  if (text == nullptr || text[0] == 0) {
    HideHint();
    return;
  }
  s32 panelWidth = 0, panelHeight = 0;
  GetShapeSize(&gAirShapes, 0, &panelWidth, &panelHeight);
  // Subtracting half the text width centres the hint: a panel 300 wide and a text 100 wide give
  // 231 + 150 - 50 = 331.
  ShowHint(UNIT_PANEL_X + panelWidth / 2 - MeasureTextWidth(text) / 2, HINT_Y, 0, "%s", text);
}

void SetUnitFlagArea(Hotspot* list, int index, const Unit* unit)
{
  Hotspot* flag = &list[index];
  // Disabled and without help before the nation is checked, so a unit without one does not keep
  // the previous unit's flag name.
  SetListButtonActive(list, index, 0);
  flag->textId = -1;
  if (unit == nullptr || !IsNation(unit->nation))
    return;
  s32 w = 0, h = 0;
  GetShapeSize(&gFlagShapes, MEDIUM_FLAG_FIRST + unit->nation, &w, &h);
  flag->left = s16(FLAG_CENTRE_X - w / 2);
  flag->top = s16(FLAG_TOP);
  // Edges are inclusive, hence the -1: a flag of 40 x 30 covers x 271-310 and y 95-124. The name
  // texts start at 0, so nation 1 has help text 0.
  flag->right = s16(flag->left + w - 1);
  flag->bottom = s16(FLAG_TOP + h - 1);
  flag->textId = s16(unit->nation - 1);
}

void DrawUnitFlag(const Unit* unit)
{
  if (unit == nullptr || !IsNation(unit->nation))
    return;
  const int frame = MEDIUM_FLAG_FIRST + unit->nation;
  s32 w = 0, h = 0;
  GetShapeSize(&gFlagShapes, frame, &w, &h);
  // Uses the same centre and top as SetUnitFlagArea; change both together or the hint area drifts
  // off the picture.
  DrawShape(&gScreenContext, &gFlagShapes, frame, FLAG_CENTRE_X - w / 2, FLAG_TOP);
}

void SetCardAreaHelps(Hotspot* leader, Hotspot* attachment1, Hotspot* attachment2, const Unit* unit)
{
  const Leader* record = GetUnitLeader(unit);
  leader->textId = -1;
  // Ability 3 gives text 272; ability 0 falls back to the plain leader text, 193.
  if (record != nullptr)
    leader->textId = s16(record->ability != 0 ? TEXT_ABILITY_NAMES + record->ability : TEXT_LEADER);
  Hotspot* areas[2] = {attachment1, attachment2};
  for (int k = 0; k < 2; ++k) {
    // A null unit counts as attachment 0, which is out of range and gives -1, no help. Attachment
    // 4 gives text 23.
    const int attachment = unit != nullptr ? unit->attachments[k] : 0;
    areas[k]->textId = s16(IsAttachment(attachment) ? TEXT_ATTACHMENT_NAMES + attachment : -1);
  }
}

const char* FormatCardAreaText(char* out, size_t size, const Unit* unit, int area)
{
  if (unit == nullptr || size == 0)
    return nullptr;
  // The experience text is a format from the data file, so it goes through FormatText, which
  // prints it unformatted if it asks for more than the one int passed here.
  if (area == CARD_AREA_EXPERIENCE)
    return FormatText(out, size, TEXT_GUI, TEXT_EXPERIENCE_LINE + ExperienceKind(unit), "d", int(unit->experience));
  if (area == CARD_AREA_LEADER) {
    const Leader* leader = GetUnitLeader(unit);
    if (leader == nullptr)
      return nullptr;
    const char* ability = TextOf(TEXT_GUI, TEXT_ABILITY_NAMES + leader->ability);
    if (leader->classPower != 0)
      std::snprintf(out, size, "%s/%s", TextOf(TEXT_GUI, TEXT_ABILITY_NAMES + leader->classPower), ability);
    else
      std::snprintf(out, size, "%s", ability);
    return out;
  }
  if (area == CARD_AREA_ATTACHMENT_1 || area == CARD_AREA_ATTACHMENT_2) {
    // Turns the area into slot 0 or 1, which needs the two attachment values to stay adjacent in
    // UnitCardArea.
    const int attachment = unit->attachments[area - CARD_AREA_ATTACHMENT_1];
    if (!IsAttachment(attachment))
      return nullptr;
    std::snprintf(out, size, "%s", TextOf(TEXT_GUI, TEXT_ATTACHMENT_NAMES + attachment));
    return out;
  }
  return nullptr;
}

void SetEquipmentIconRecords(Hotspot* list, const EquipmentIconRecords& records, const Equipment& equipment,
                             int transportType)
{
  // Transport: a type other than naval or air mobile shows no icon (not the last unit's).
  if (transportType == TRANSPORT_NAVAL)
    SetIconRecord(list, records.transport, 221, 30, true);
  else if (transportType == TRANSPORT_AIR_MOBILE)
    SetIconRecord(list, records.transport, 220, 29, true);
  else
    SetIconRecord(list, records.transport, -1, -1, false);
  const int target = equipment.targetType;
  // A target type past the last known one is hidden and gets no help, so the 224 chosen for it is
  // not seen.
  SetIconRecord(list, records.targetType, target == TARGET_SOFT ? 223 : 224, target < TARGET_COUNT ? 70 + target : -1,
                target < TARGET_COUNT);
  // An unknown mode is shown as mode 0 to stay inside the table. Mode 5 gives shape 230 and text
  // 589.
  const int mode = equipment.moveMode < MOVE_MODES_SHOWN ? equipment.moveMode : 0;
  SetIconRecord(list, records.moveMode, kMoveModeShapes[mode], TEXT_MOVE_MODES + mode, true);
  int next = records.abilityFirst;
  // All four records are emptied first, so a unit with fewer abilities does not show the last
  // one's. With the engineer and supply flags the first two become shapes 121 and 128 and two stay
  // hidden; a fifth ability in table order is dropped.
  for (int i = 0; i < EQUIPMENT_ABILITY_ICONS; ++i)
    SetIconRecord(list, records.abilityFirst + i, -1, -1, false);
  for (const AbilityIconDef& icon : kAbilityIcons)
    if ((equipment.flags & icon.flag) && next < records.abilityFirst + EQUIPMENT_ABILITY_ICONS)
      SetIconRecord(list, next++, icon.shape, icon.help, true);
}
