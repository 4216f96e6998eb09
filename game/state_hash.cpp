// state_hash.cpp -- FNV-1a over the game's tables.
#include "game/state_hash.h"

#include <cstddef>

#include "game/player.h"
#include "game/scenario.h"
#include "game/unit.h"

namespace {

// Folds the units in use, then the scenario block and the player table, byte by byte into one
// 64-bit value. Both public functions run the same pass and differ only in which unit fields are
// cleared first.
constexpr u64 FNV_OFFSET = 1469598103934665603ull;
constexpr u64 FNV_PRIME = 1099511628211ull;

u64 Fnv1a(u64 hash, const void* data, size_t size)
{
  const u8* p = static_cast<const u8*>(data);
  for (size_t i = 0; i < size; ++i) {
    hash ^= p[i];
    hash *= FNV_PRIME;
  }
  return hash;
}

u64 HashTables(bool shared)
{
  u64 h = FNV_OFFSET;
  for (int player = 0; player < MAX_PLAYERS; ++player)
    for (int slot = 0; slot < MAX_UNITS; ++slot) {
      // A copy, so the clearing below leaves the game's own unit untouched.
      Unit unit = gUnitTable[player][slot];
      if (unit.status == US_FREE)
        continue;
      unit.equipmentPtr = 0;
      unit.mapObject = -1;
      unit.pathSlot = 0;
      if (shared) {
        unit.flags &= ~UF_IN_DEPLOY_LIST;
        unit.facing = 0;
        unit.visibility = 0;
        unit.aiOrder = 0;
        unit.aiTargetX = unit.aiTargetY = 0;
      }
      // The table position goes in before the unit's bytes, so the same unit in another slot gives
      // another hash.
      const s16 at = s16(player * MAX_UNITS + slot);
      h = Fnv1a(h, &at, sizeof at);
      h = Fnv1a(h, &unit, sizeof unit);
    }
  h = Fnv1a(h, &gScenario, sizeof gScenario);
  h = Fnv1a(h, gPlayerTable, sizeof gPlayerTable);
  return h;
}

}  // namespace

u64 HashGameState()
{
  return HashTables(false);
}

u64 HashSharedGameState()
{
  return HashTables(true);
}
