// scenario_list.h -- the editor's first page (GM_EDIT_SCENARIO_LIST): a new scenario or one
// of the listed scenarios to change, with the selected one's description.
#pragma once

// Mode table routines of mode 38.
void EnterEditScenarioList();
void DrawEditScenarioList();
void EditScenarioListEscape();   // asks whether to leave the editor
