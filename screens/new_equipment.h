// new_equipment.h -- the equipment new since the last campaign scenario, shown between two
// scenarios of a campaign (mode 32), and the first turn that follows it.
#pragma once

// Builds the list of nation's types introduced after the first date and up to the second
// (the previous and the new scenario's), then goes on into the first turn.
void ShowNewEquipment(int nation, int fromYear, int fromMonth, int toYear, int toMonth);
// Outside a network game player 1 is the computer again; then turn 1 starts. Also the
// screen's Done button and Esc.
void CloseNewEquipScreen();
