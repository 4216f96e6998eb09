// purchase_screen.h -- the purchase, upgrade and sale screen over the dimmed map: buy new
// units (GM_PURCHASE, and GM_PURCHASE_EDITOR from the scenario editor) or change a core
// unit's equipment (GM_UPGRADE).
//
// The left half lists the equipment of one class and one nation, ten cards a page; the
// middle is the information panel (purchase_panel.h); the right column holds six cards of
// the player's own units (waiting to be placed, or core units to upgrade) with Sell. Every
// purchase goes through PurchaseUnit. The state below is kept while a box is open over the
// screen. Main thread only.
#pragma once

#include "game/equipment.h"   // CLASS_COUNT
#include "game/unit.h"
#include "platform/types.h"

struct Hotspot;

// Records of the screen's hotspot list that the panel sets.
constexpr int PURCHASE_NATION_FLAG = 0;
constexpr int PURCHASE_LEVEL_FIRST = 3;        // 3-5: experience levels 0-2
constexpr int PURCHASE_CLASS_FIRST = 6;        // 6-12: the class buttons
constexpr int PURCHASE_FLAG_AREA_FIRST = 13;   // 13-22: hover areas over the buy cells' flags
constexpr int PURCHASE_CELL_FIRST = 23;        // 23-32: the buy cells
constexpr int PURCHASE_BUY = 33;
constexpr int PURCHASE_LIST_UP = 34;
constexpr int PURCHASE_LIST_DOWN = 35;
constexpr int PURCHASE_PANEL_FLAG = 36;
constexpr int PURCHASE_ICON_FIRST = 37;        // 37-52: value icons (37 transport, 38 target, 42 move mode)
constexpr int PURCHASE_ABILITY_FIRST = 53;     // 53-56
constexpr int PURCHASE_ATTACHMENT_FIRST = 57;  // 57-65: attachments 1-9
constexpr int PURCHASE_MARKER_FIRST = 66;      // 66-93: experience, leader and attachment markers
constexpr int PURCHASE_PANEL_CARD = 94;
constexpr int PURCHASE_OWN_FIRST = 95;         // 95-100: own unit cards
constexpr int PURCHASE_SELL = 101;
constexpr int PURCHASE_DONE = 102;
constexpr int PURCHASE_OWN_UP = 103;
constexpr int PURCHASE_OWN_DOWN = 104;
constexpr int PURCHASE_SCREEN = 105;
constexpr int PURCHASE_RECORD_COUNT = 106;
constexpr int BUY_CELLS = 10;
constexpr int OWN_CARDS = 6;
constexpr int CLASS_BUTTONS = 7;
constexpr int BUY_LEVELS = 3;

extern Hotspot gPurchaseHotspots[PURCHASE_RECORD_COUNT + 1];

extern u8 gPurchaseReturnMode;      // where Done leads (initial the main map)
extern s32 gBuyNation;              // nation whose equipment the buy list shows
extern s32 gBuyClass;               // class of the buy list, 0 none
extern u8 gBuyClassButton;          // 0-6
extern s16 gBuyListTop;             // buy-list entry on the first cell
extern s16 gOwnListTop;             // own-unit entry on the column's first card
extern s16 gBuyEquipment;           // the chosen equipment, 0 none
extern s16 gPurchaseUnit;           // the chosen own unit's slot, -1 none (upgrade: the unit)
extern u8 gPanelShowsUnit;          // the panel shows an own unit
extern u8 gPanelShowsEquipment;     // the panel shows a chosen equipment
extern s16 gAttachmentSurcharge;    // 20 per attachment chosen in the panel
extern s16 gBuyLevel;               // experience level 0-2 to buy; -1 while upgrading
extern u8 gBuyPriceKind;            // price kind of the purchases made here (ordinary)
extern s16 gClassCounts[CLASS_COUNT];   // buyable types per class for gBuyNation
extern Unit gPreviewUnit;           // the unit the panel shows (a copy, or one made up)

// Entry points: buying for the current player (the main map's toolbar, the deployment
// panel), buying in the scenario editor, and upgrading one of the current player's core
// units (the army roster). Each switches the mode with a redraw.
void OpenPurchaseScreen();
void OpenEditorPurchaseScreen();
void OpenUpgradeScreen(int slot);

// Mode table routines of modes 6-8; LeavePurchaseScreen is also Done and Esc. Leaving
// the purchase screen with bought units waiting opens the deployment panel.
void EnterPurchaseScreen();
void DrawPurchaseScreen();
void LeavePurchaseScreen();

// The buy cells from gBuyListTop, marking gBuyEquipment unless noSelection (the panel's
// level buttons change the pictures the cells show).
void RefreshBuyCells(bool noSelection);
// Pre-draw of the list: the saved background back under the record's picture.
void RestorePurchaseButtonBackground(int index);
// The hint box centred at the top of the screen; "" hides it.
void ShowPurchaseHint(const char* text);
