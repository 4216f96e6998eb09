// move_fixture.h -- small rules fixtures made in code: a map, equipment types, players and
// units placed on hexes. For the move map, spotting and turn tests.
#pragma once

#include "game/equipment.h"
#include "game/unit.h"
#include "platform/types.h"

struct FixtureEquipment {
  u8 equipClass = CLASS_TANK;
  u8 moveMode = MOVEMODE_TRACK;
  u8 move = 6;
  u8 spotting = 2;
  u8 profile = 2;
  u8 medium = MEDIUM_SURFACE;
  u8 range = 1;
  u32 flags = EQUIP_VALID;
};

// Clears the unit, equipment, player, scenario, spot and move tables and makes a map of
// width x height hexes of one terrain without roads. Fog of war on, dry ground, day, fair.
void SetUpMoveFixture(int width, int height, int terrain);

// Terrain and road mask of one hex.
void SetFixtureTerrain(int x, int y, int terrain);
void SetFixtureRoads(int x, int y, u8 roadMask);

// Writes equipment record id.
void DefineFixtureEquipment(int id, const FixtureEquipment& desc);

// Puts player p in the game on a side (human unless computer).
void AddFixturePlayer(int player, int side, bool computer = false);

// Places a unit of the player with equipment id on (x, y), ready to act with the type's
// full movement and seen by nobody. The first free slot; null when none.
Unit* PlaceFixtureUnit(int player, int equipmentId, int x, int y);
