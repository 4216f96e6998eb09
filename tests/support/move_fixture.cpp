// move_fixture.cpp -- small rules fixtures made in code.
#include "tests/support/move_fixture.h"

#include "game/map.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/spotting.h"
#include "game/weather.h"

// Builds a small rules world directly in the game's global tables, so that tests need no scenario
// data. SetUpMoveFixture comes first, since it clears the tables the other functions fill.
// Equipment and players must be defined before PlaceFixtureUnit, which copies the side from the
// player's entry and the movement from the equipment record. A later change to either does not
// reach a unit already placed.
void SetUpMoveFixture(int width, int height, int terrain)
{
  ClearUnitTable();
  ClearEquipmentTable();
  ClearPlayerTable();
  ClearScenario();
  ClearSpotMap();
  ClearMapData();
  ClearMoveMap();
  gMap.width = static_cast<s16>(width);
  gMap.height = static_cast<s16>(height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      gMap.hexes[y][x].terrain = static_cast<u16>(terrain);
  gFogOfWar = 1;
  gGroundCondition = 0;
  gNightTurn = 0;
  gWeather = WEATHER_FAIR;
  gCurrentPlayer = -1;
  gCurrentUnit = -1;
  gViewSide = SIDE_NONE;
}

void SetFixtureTerrain(int x, int y, int terrain)
{
  gMap.hexes[y][x].terrain = static_cast<u16>(terrain);
}

void SetFixtureRoads(int x, int y, u8 roadMask)
{
  gMap.hexes[y][x].roads = roadMask;
}

void DefineFixtureEquipment(int id, const FixtureEquipment& desc)
{
  Equipment& e = gEquipment[id];
  // The whole record is reset first, so a field that desc does not carry keeps nothing from an
  // earlier definition of the same id.
  e = Equipment{};
  e.equipIndex = static_cast<s16>(id);
  e.equipClass = desc.equipClass;
  e.moveMode = desc.moveMode;
  e.move = desc.move;
  e.spotting = desc.spotting;
  e.profile = desc.profile;
  e.medium = desc.medium;
  e.range = desc.range;
  e.flags = desc.flags;
  // The count only grows, so ids may come in any order: id 7 makes it 8, and id 3 afterwards
  // leaves it at 8.
  if (gEquipmentCount <= id)
    gEquipmentCount = static_cast<u16>(id + 1);
}

void AddFixturePlayer(int player, int side, bool computer)
{
  SetPlayerEntry(player, side, 0);
  gPlayerTable[player].computer = computer ? 1 : 0;
}

Unit* PlaceFixtureUnit(int player, int equipmentId, int x, int y)
{
  const s16 slot = AllocUnitSlot(player);
  Unit* unit = GetUnitPtr(player, slot);
  if (unit == nullptr)
    return nullptr;
  unit->slot = slot;
  unit->owner = static_cast<u8>(player);
  unit->side = gPlayerTable[player].side;
  unit->ownEquipment = unit->currentEquipment = static_cast<u16>(equipmentId);
  unit->x = static_cast<s16>(x);
  unit->y = static_cast<s16>(y);
  unit->mapObject = -1;
  unit->status = US_ON_MAP;
  unit->strength = 10;
  unit->maxStrength = 10;
  unit->ammo = 10;
  unit->movementLeft = gEquipment[equipmentId].move;
  unit->flags = UF_CAN_MOVE | UF_CAN_ATTACK;
  return unit;
}
