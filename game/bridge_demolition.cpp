// bridge_demolition.cpp -- blowing bridges and cutting their roads.
#include "game/bridge_demolition.h"

#include "game/equipment.h"
#include "game/hex.h"
#include "game/map.h"
#include "game/unit.h"
#include "net/session.h"
#include "shell/map_surface.h"

namespace {

// Takes a bridge out of use by setting its state byte and clearing the road bits on both sides of
// each link. DemolishBridge does this for one hex and redraws. ReapplyBridgeCuts derives the road
// cuts from the state bytes alone, and since cutting only clears bits, running it twice gives the
// same masks.
constexpr int ROAD_DIRECTIONS = 8;

// The hex's road links and the neighbours' links back to it.
void CutRoadsAt(int x, int y)
{
  MapHex* cell = MapCellPtr(x, y);
  if (cell == nullptr)
    return;
  for (int d = 0; d < ROAD_DIRECTIONS; ++d) {
    // Directions 2 and 6 are passed over, which leaves six, one for each side of a hex.
    if (d == 2 || d == 6 || (cell->roads & (1u << d)) == 0)
      continue;
    int nx = x, ny = y;
    if (!StepToNeighbour(d, &nx, &ny))
      continue;
    // The opposite direction lies four steps round: 1 gives 5, and 7 gives 3.
    const int back = d <= 3 ? d + 4 : d - 4;
    if (MapHex* neighbour = MapCellPtr(nx, ny))
      neighbour->roads = u8(neighbour->roads & ~(1u << back));
  }
  // Cleared last, because the loop reads this mask to find the links.
  cell->roads = 0;
}

}  // namespace

bool IsDemolitionEngineer(const Unit* unit, int x, int y)
{
  if (unit == nullptr || unit->status != US_ON_MAP || gNetworkGame)
    return false;
  if ((unit->flags & UF_FIRED) != 0 || HexDistance(unit->x, unit->y, x, y) != 1)
    return false;
  const Equipment& own = GetEquipmentOrNone(unit->ownEquipment);
  return own.equipClass == CLASS_INFANTRY && (own.flags & (EQUIP_ENGINEER_1 | EQUIP_BRIDGING)) != 0;
}

int FindIntactBridge(int x, int y)
{
  const int bridge = FindBridgeAt(x, y);
  return (bridge >= 0 && bridge < MAX_BRIDGES && gBridgeState[bridge] == 0) ? bridge : -1;
}

bool DemolishBridge(int x, int y)
{
  const int bridge = FindIntactBridge(x, y);
  if (bridge < 0)
    return false;
  gBridgeState[bridge] = 1;
  CutRoadsAt(x, y);
  DrawBridges();
  return true;
}

void ReapplyBridgeCuts()
{
  for (int y = 0; y < gMapHeight; ++y)
    for (int x = 0; x < gMapWidth; ++x) {
      const int bridge = FindBridgeAt(x, y);
      if (bridge >= 0 && bridge < MAX_BRIDGES && gBridgeState[bridge] != 0)
        CutRoadsAt(x, y);
    }
}
