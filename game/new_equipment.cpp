// new_equipment.cpp -- the new-equipment list between campaign scenarios.
#include "game/new_equipment.h"

#include <cstring>

#include "game/equipment.h"
#include "game/purchase.h"

namespace {

int EquipmentDateKey(const Equipment& e) { return e.startYear * 13 + e.startMonth; }

}  // namespace

void BuildNewEquipList(int nation, int fromYear, int fromMonth, int toYear, int toMonth)
{
  std::memset(gEquipList, 0, sizeof gEquipList);
  gEquipListCount = 0;
  const int from = fromYear * 13 + fromMonth, to = toYear * 13 + toMonth;
  for (int id = 0; id < MAX_EQUIPMENT; ++id) {
    const Equipment& e = gEquipment[id];
    if (!(e.flags & EQUIP_VALID) || (e.flags & EQUIP_NO_BUY) || e.nation != nation)
      continue;
    const int key = EquipmentDateKey(e);
    if (key <= from || key > to)
      continue;
    // Before the first entry of a later date: one date keeps the id order.
    int at = 0;
    while (at < gEquipListCount && EquipmentDateKey(gEquipment[gEquipList[at]]) <= key)
      ++at;
    std::memmove(&gEquipList[at + 1], &gEquipList[at], size_t(gEquipListCount - at) * sizeof gEquipList[0]);
    gEquipList[at] = s16(id);
    ++gEquipListCount;
  }
}
