// unit_panel.h -- what the unit information and unit inspection screens share: the panel
// over the dimmed map, the hint above it, the nation flag, and the card's hint areas
// (experience, leader, two attachments).
#pragma once

#include <cstddef>

#include "platform/types.h"

struct Equipment;
struct Hotspot;
struct Unit;

constexpr int UNIT_PANEL_X = 231, UNIT_PANEL_Y = 46;   // frame 0 of gAirShapes
constexpr int UNIT_CARD_LEFT = 333, UNIT_CARD_TOP = 95;
constexpr int UNIT_CARD_HIGHLIGHT = 32;                // of gInfoShapes

// The card's hint areas, in the order both screens list them.
enum UnitCardArea : int { CARD_AREA_EXPERIENCE, CARD_AREA_LEADER, CARD_AREA_ATTACHMENT_1, CARD_AREA_ATTACHMENT_2 };

// The map view (copied again when copyMap, a full redraw is due or the view scrolled), the
// animating objects, the cleared bars and the panel blended at 60 percent, saved as the
// screen background.
void DrawUnitPanelBackdrop(bool copyMap);
// The saved background back under the rectangle (inclusive), through text area 263.
void RestoreUnderRect(int left, int top, int right, int bottom);
// The hint centred over the panel at y 60; null or "" hides it.
void ShowUnitPanelHint(const char* text);

// Record index of list becomes the flag area: the size of the nation's medium flag, centred
// on x 291 from y 95, with the nation's name as help; without a nation, no help. Disabled.
void SetUnitFlagArea(Hotspot* list, int index, const Unit* unit);
// The medium flag of the unit's nation, where SetUnitFlagArea put its record.
void DrawUnitFlag(const Unit* unit);
// Helps of the leader area (its first ability, "Leader" without one, none without a
// leader) and of the two attachment areas (the attachment's name, none without).
void SetCardAreaHelps(Hotspot* leader, Hotspot* attachment1, Hotspot* attachment2, const Unit* unit);
// The hint of a card area: the experience line of the unit's purchase kind, the leader's
// abilities ("class power/ability"), an attachment's name. Null when the area has nothing
// of its own (no leader, no attachment there).
const char* FormatCardAreaText(char* out, size_t size, const Unit* unit, int area);

// The value icons that follow the equipment, in a list: the transport (shown for naval and
// air-mobile types only), the target type, the move mode, and from abilityFirst the icons of
// the first four ability flags (the others hidden).
constexpr int EQUIPMENT_ABILITY_ICONS = 4;
struct EquipmentIconRecords {
  int transport, targetType, moveMode, abilityFirst;
};
void SetEquipmentIconRecords(Hotspot* list, const EquipmentIconRecords& records, const Equipment& equipment,
                             int transportType);
