// inspect_unit.h -- the unit inspection screen (GM_INSPECT_UNIT): a unit's record of service
// over the dimmed map: its card, flag, class, equipment, name and value, its kills in the
// eight categories and, for a core unit in a campaign, the scenarios in which it rose a
// level. Opened by key B, the unit information screen's inspect button and card, the army
// roster and the editor, always through gInspectUnitPtr. Main thread only.
#pragma once

struct Unit;

extern Unit* gInspectUnitPtr;   // the unit shown

// Mode table routines; CloseInspectUnit is also button 15, a right click and Esc.
void EnterInspectUnit();
void DrawInspectUnit();
void CloseInspectUnit();
