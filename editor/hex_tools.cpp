// hex_tools.cpp -- the hex tools of the player editor.
//
// A cell's owner field holds player + 1 (0 neutral); both side bits carry the owner's side.
#include "editor/hex_tools.h"

#include "game/equipment.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/unit.h"
#include "shell/draw_context.h"
#include "shell/map_surface.h"

namespace {

constexpr u32 HEX_REACTION_BITS = HEX_REACTION_SIDE0 | (HEX_REACTION_SIDE0 << 1);
constexpr u32 HEX_TRIGGER_BITS = HEX_TRIGGER_SIDE0 | (HEX_TRIGGER_SIDE0 << 1);
// What the map picture shows of a cell: losing any of these needs a clean picture.
constexpr u32 HEX_DRAWN_BITS = HEX_NATION_MASK | HEX_SUPPLY | HEX_VICTORY | HEX_REACTION_BITS | HEX_TRIGGER_BITS;

int OwnerField(u32 bits) { return int((bits & HEX_OWNER_MASK) >> HEX_OWNER_SHIFT); }

// Terrain that keeps its owner when its marks go.
bool KeepsOwner(int terrain)
{
  return terrain == TERRAIN_CITY || terrain == TERRAIN_AIRFIELD || terrain == TERRAIN_PORT;
}

// Terrain that cannot be a victory or supply hex while neutral.
bool RefusesMark(int terrain)
{
  return terrain == TERRAIN_OCEAN || terrain == TERRAIN_ESCARPMENT || terrain == TERRAIN_IMPASSABLE_RIVER
      || terrain == TERRAIN_LAKE;
}

u32 Claimed(u32 bits, int player, int nation)
{
  const int side = gPlayerTable[player].side == 1 ? 1 : 0;
  bits &= ~u32(HEX_NATION_MASK | HEX_OWNER_MASK | HEX_SIDE | HEX_START_SIDE);
  bits |= u32(nation) & HEX_NATION_MASK;
  bits |= u32(player + 1) << HEX_OWNER_SHIFT;
  if (side == 1)
    bits |= HEX_SIDE | HEX_START_SIDE;
  return bits;
}

u32 Neutral(u32 bits)
{
  return bits & ~u32(HEX_NATION_MASK | HEX_OWNER_MASK | HEX_REACTION_BITS | HEX_TRIGGER_BITS);
}

// Victory and supply tools: mark is the tool's bit, other the other tool's.
u32 ApplyMarkTool(u32 bits, u32 mark, u32 other, int terrain, int player, int nation)
{
  const int owner = OwnerField(bits);
  if (owner == 0 && RefusesMark(terrain))
    return bits;
  if (owner != player + 1)
    return (Claimed(bits, player, nation) | mark) & ~other;
  if (!(bits & mark))
    return Claimed(bits, player, nation) | mark;
  bits &= ~mark;
  if ((bits & other) || KeepsOwner(terrain))
    return bits;
  return Neutral(bits);
}

u32 ApplyOwnerTool(u32 bits, int terrain, int player, int nation)
{
  const int owner = OwnerField(bits);
  if (owner == 0)
    return KeepsOwner(terrain) ? Claimed(bits, player, nation) : bits;
  if (owner != player + 1 || int(bits & HEX_NATION_MASK) != nation)
    return Claimed(bits, player, nation);
  if (bits & (HEX_VICTORY | HEX_SUPPLY))
    return bits;
  return Neutral(bits);
}

u32 ApplyTriggerTool(u32 bits, int player)
{
  const u32 trigger = HEX_TRIGGER_SIDE0 << (gPlayerTable[player].side == 1 ? 1 : 0);
  if (bits & trigger)
    return bits & ~trigger;
  return OwnerField(bits) != 0 ? bits | trigger : bits;
}

void RaiseEntrenchment(int x, int y)
{
  u8 player = 0, slot = 0;
  if (!UnitAtHex(x, y, 0, 1, &player, &slot))
    return;
  Unit* unit = GetUnitPtr(player, slot);
  if (unit == nullptr || GetUnitEquipmentOrNone(unit).equipClass >= CLASS_FIGHTER)
    return;
  unit->entrenchment = unit->entrenchment >= MAX_EDIT_ENTRENCHMENT ? 0 : u8(unit->entrenchment + 1);
}

}  // namespace

bool IsHexInEditFrame(int x, int y)
{
  return x <= 0 || y <= 0 || x >= gMapWidth - 1 || y >= gMapHeight - 2;
}

bool ApplyHexToolAt(int tool, int x, int y, int player, int nation)
{
  if (static_cast<unsigned>(player) >= MAX_PLAYERS || IsHexInEditFrame(x, y) || x >= SCEN_MAX_WIDTH
      || y >= SCEN_MAX_HEIGHT)
    return false;
  ScenarioHex& cell = gScenario.hexes[y][x];
  const int terrain = gMap.hexes[y][x].terrain;
  const u32 before = cell.bits;
  switch (tool) {
    case HEX_TOOL_VICTORY: cell.bits = ApplyMarkTool(before, HEX_VICTORY, HEX_SUPPLY, terrain, player, nation); break;
    case HEX_TOOL_OWNER: cell.bits = ApplyOwnerTool(before, terrain, player, nation); break;
    case HEX_TOOL_SUPPLY: cell.bits = ApplyMarkTool(before, HEX_SUPPLY, HEX_VICTORY, terrain, player, nation); break;
    case HEX_TOOL_ENTRENCH: RaiseEntrenchment(x, y); return false;
    case HEX_TOOL_TRIGGER: cell.bits = ApplyTriggerTool(before, player); break;
    default: return false;
  }
  // Another flag drawn over the old one would let it show through its transparent parts.
  const u32 nationBefore = before & HEX_NATION_MASK;
  const bool nationChanged = nationBefore != 0 && nationBefore != (cell.bits & HEX_NATION_MASK);
  return nationChanged || (before & ~cell.bits & HEX_DRAWN_BITS) != 0;
}
