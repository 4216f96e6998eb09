// edit_unit_panel.h -- the unit panel the editor's forces and leader pages share: the card of
// the selected unit, its flag, names, strength line, values and icons, and the strength,
// level and name controls under it, over the dimmed map in the army roster's look.
//
// Each page lists the panel's records in its own hotspot list and names them in an
// EditPanelLayout; the enter routine makes its layout current. The panel shows
// gEditPreviewUnit, a copy of the selected unit kept in step with every change. Main thread.
#pragma once

#include "game/unit.h"
#include "platform/types.h"
#include "shell/hotspot.h"

// Which records of the page's list are the panel's.
struct EditPanelLayout {
  Hotspot* list;
  int markers[4];     // the panel card's experience, leader and two attachment areas
  int card;           // the panel card
  int flag;           // the nation flag's place
  int firstIcon;      // 16 value icons, then the 4 ability icons
  int strengthUp;     // then strength down, strength display, level up, level down, level
                      // display and the name button
  void (*unitChanged)();   // redraws what the page shows of the selected unit besides the panel
};
// The controls, in their order from EditPanelLayout::strengthUp.
constexpr int EDIT_STRENGTH_UP = 0, EDIT_STRENGTH_DOWN = 1, EDIT_STRENGTH_SHOW = 2, EDIT_LEVEL_UP = 3,
              EDIT_LEVEL_DOWN = 4, EDIT_LEVEL_SHOW = 5, EDIT_NAME = 6, EDIT_CONTROL_COUNT = 7;
constexpr int EDIT_VALUE_ICONS = 16;
constexpr int EDIT_ABILITY_ICONS = 4;

extern s16 gEditRosterUnit;        // slot of the selected unit of gCurrentPlayer, -1 none
extern u8 gEditRosterShowsUnit;    // the panel shows gEditPreviewUnit
extern Unit gEditPreviewUnit;

// The page's records of the panel, with its procedures.
struct EditPanelProcs {
  HotspotDrawProc postDraw;   // the page's post-draw; it hands the panel's records to EditPanelPostDraw
  HotspotProc hover;
  HotspotProc back;           // the right click
};
Hotspot MakeEditPanelMarker(int area, const EditPanelProcs& procs);   // area 0-3
Hotspot MakeEditPanelCard(const EditPanelProcs& procs);
Hotspot MakeEditPanelFlag(const EditPanelProcs& procs);
Hotspot MakeEditPanelIcon(int i, const EditPanelProcs& procs);         // 0-15 values, 16-19 abilities
Hotspot MakeEditPanelControl(int control, const EditPanelProcs& procs);

// Makes the page's layout current (its enter routine).
void SetEditPanelLayout(const EditPanelLayout* layout);
// The selected unit, or null.
Unit* GetEditRosterUnit();
// Shows a unit in the panel (a copy becomes gEditPreviewUnit), or none.
void ShowUnitInEditPanel(const Unit* unit);
// The panel's record states from the shown unit (card, name button, flag, icons, hints).
void SetEditPanelRecords();
// The panel: the card, then the unit's flag, names, strength line and values, or empty.
void DrawEditPanel();
// The budget line of the current player.
void DrawEditBudgetLine();
// The saved background under a record: its rectangle grown by two pixels, a value icon's
// picture grown by two.
void RestoreEditRecordBackground(int index);
// Post-draw of the panel's records: the card, the strength and level displays, the name.
void EditPanelPostDraw(int index);
// The hover of the panel's records: card areas and cards give hints, icons flash, the
// displays get the highlight frame, the name button its row mark. False for a record that
// is not the panel's.
bool RunEditPanelHover(int index);
// The hint of a unit card's area (area 0-3) or, for area -1, the unit's name, by the record.
void ShowEditCardHint(const Unit* unit, int area, const Hotspot& record);
