// new_equipment.cpp -- the new-equipment list between campaign scenarios and the way from it
// into the first turn.
#include "screens/new_equipment.h"

#include "game/new_equipment.h"
#include "game/player.h"
#include "game/turn.h"
#include "shell/pending.h"
#include "shell/screen.h"

void ShowNewEquipment(int nation, int fromYear, int fromMonth, int toYear, int toMonth)
{
  BuildNewEquipList(nation, fromYear, fromMonth, toYear, toMonth);
  CloseNewEquipScreen();
}

void CloseNewEquipScreen()
{
  if (!gNetworkGame)
    gPlayerTable[1].computer = 1;
  gRedrawAll = 1;
  StartFirstTurn(true, 0);
}
