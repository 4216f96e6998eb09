// purchase_panel.h -- the information panel in the middle of the purchase screen: the unit
// card, flag, name, class and equipment of gPreviewUnit, its values with the raised ones in
// colour 12, the value icons, the nine attachment buttons, the three experience levels and
// the cost line, which decides whether Buy (or Upgrade) can be pressed.
//
// The panel never changes a real unit; the upgrade copies its attachments. The army
// roster's panel has the same look and shares the value and icon drawing below.
// Main thread only.
#pragma once

#include "platform/types.h"

struct Hotspot;
struct Unit;

// What the panel shows.
enum PurchasePanelKind : int {
  PANEL_EMPTY = 0,
  PANEL_OWN_UNIT = 1,    // a copy of the own unit gPurchaseUnit
  PANEL_EQUIPMENT = 2,   // a unit made up for gBuyEquipment (upgrading: the unit on it)
};

// Fills gPreviewUnit for the kind, then RefreshPurchasePanel.
void ShowInPurchasePanel(int kind);
// Attachment and level buttons, icons, cost, the Buy and Sell buttons, and the panel drawn.
void RefreshPurchasePanel();
// The attachment buttons from gPreviewUnit: those it cannot take are inactive and dropped
// from it, a chosen one is marked and adds its surcharge, two chosen lock the others.
void UpdateAttachmentButtons();
// The level buttons and gBuyLevel (at most 1 for a nation that cannot buy level 2), and
// gPreviewUnit's level, experience and level flags from it.
void UpdateLevelButtons();
// What the chosen equipment costs as the panel stands: a new unit with its level and
// attachments, or an upgrade of gPurchaseUnit (negative for cheaper equipment).
int GetPurchaseCost(int equipment, int priceKind);
// The cost line and the current player's prestige line.
void ShowPurchaseCost();
void ShowPurchasePrestige();
void DrawPurchasePanel();

// Attachments 1-9: Cav, Antitank and MUNITION go with anything; Attack Heli and FIST not
// with artillery; Combat Eng., Air Defense, Bridge Eng. and CSU not with helicopters.
bool CanTakeAttachment(const Unit* unit, int attachment);
// The first slot holding the attachment is emptied / the first empty slot takes it.
void RemoveAttachment(Unit* unit, int attachment);
void AddAttachment(Unit* unit, int attachment);

// Button procedures (read gActiveButton).
void OnAttachmentButtonClick();
void OnLevelButtonClick();

// ---- shared with the army roster's panel ----
// Shape and help of the sixteen value icons of a panel, four rows of four; -1 where the
// icon is set from the unit (transport, target type, move mode).
constexpr int PANEL_VALUE_ICONS = 16;
extern const s16 gPanelIconShapes[PANEL_VALUE_ICONS];
extern const s16 gPanelIconHelps[PANEL_VALUE_ICONS];
// The saved background back under the record's picture (its own rectangle without one),
// grown by grow pixels on every side and by extraBottom more below, through text area.
void RestoreUnderButtonPicture(const Hotspot& record, int area, int grow, int extraBottom);

// The value icon records of a panel in one hotspot list.
struct UnitPanelRecords {
  int flag, transport, targetType, moveMode, abilityFirst;   // abilityFirst: four records
};
// The records from the unit's equipment (transport type, target type, move mode, up to four
// abilities, the nation flag's help), or their empty look for a null unit.
void SetUnitPanelIcons(Hotspot* list, const UnitPanelRecords& records, const Unit* unit);
// The fourteen values in text areas firstArea..firstArea + 13 (ammunition, spotting,
// profile, move, range, soft attack, close combat, helicopter, hard and air attack, close
// combat again, ground, air and indirect defence); raised values in colour 12.
void DrawUnitPanelValues(const Unit* unit, int firstArea);
void ClearUnitPanelValues(int firstArea);
