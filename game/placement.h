// placement.h -- putting units on the map and taking them back: the placement rules,
// PlaceUnit, PickUpUnit, the deployment panel's list of units to place, and the arrival of
// reinforcements at the start of a turn.
#pragma once

#include <cstddef>

#include "platform/types.h"
#include "game/unit.h"

constexpr int PLACE_TABLE_SIZE = 100;
constexpr int ARRIVED_LIST_SIZE = 10;    // arrivals listed per player and turn
constexpr int RESERVE_HEX_X = 45;        // the off-map hex of a unit in reserve
constexpr int RESERVE_HEX_Y = 40;
constexpr u8 PLACE_KEY_EMPTY = 255;

#pragma pack(push, 1)
struct PlaceTableEntry {
  s16 slot;   // unit slot of the current player, -1 empty
  u8 key;     // roster sort key, PLACE_KEY_EMPTY empty
};
struct ArrivedUnits {
  u8 any;                         // a reinforcement arrived this turn
  s16 slots[ARRIVED_LIST_SIZE];   // the first ten that did, -1 none
};
#pragma pack(pop)
static_assert(sizeof(PlaceTableEntry) == 3);
static_assert(sizeof(ArrivedUnits) == 21);
static_assert(offsetof(ArrivedUnits, slots) == 1);

// The deployment panel's list: the current player's units waiting to be placed.
extern PlaceTableEntry gPlaceTable[PLACE_TABLE_SIZE];
extern s16 gPlaceCount;      // entries in use
extern s16 gPlaceTop;        // entry in the panel's first row
extern s16 gPlaceSelected;   // unit slot of the selected entry, -1 none
extern ArrivedUnits gArrivedUnits[MAX_PLAYERS];   // read and cleared by the main map
extern u8 gDeployWholeZone;  // the whole deployment zone is open (turn 1, editor deployment)

// False on or beyond the map's outer edge, on a hex whose occupant in the unit's layer
// (air or ground) is a unit, and on terrain the unit's move mode cannot enter.
bool CanEnterHex(int x, int y, const Unit* unit);
// Whether the unit may be placed on (x, y): CanEnterHex, then (outside the editor's
// deployment and unless reinforcement) aircraft only on an airfield of their side, the
// owner's deployment zone while the whole zone is open, else a supply hex of the owner or
// one of its neighbours.
bool CanPlaceUnitAt(int x, int y, const Unit* unit, bool reinforcement = false);
// Puts the unit on (x, y): its map object, status, hex, visibility and move-map occupant;
// with spot, its spotting and both sides' visibility; with send, PLACE_UNIT. A hex outside
// the loaded map is always refused; with skipCheck clear CanPlaceUnitAt must also hold.
bool PlaceUnit(int x, int y, Unit* unit, int skipCheck, int send, int spot);
// Takes a unit of the current player on the map back into reserve (out of its transport,
// off the map) and lists it in gPlaceTable (once). False for a null unit, another player's
// unit or a unit not on the map. Unless fromMessage, sends PICKUP_UNIT. The caller rebuilds
// the move map's occupancy.
bool PickUpUnit(Unit* unit, bool fromMessage);
// Removes the slot's entry from gPlaceTable (logged when it is not listed); in the
// deployment modes the panel then selects the entry that took its row.
void RemoveFromPlaceTable(int slot);
// The first Airtrans (air) or Sea Trans type of the nation, else of nation 1 (western) or 3;
// -1 for none.
int FindTransportEquipment(int nation, bool western, bool air);
// Puts the player's reinforcements whose turn has come on their hex or a free neighbour,
// facing the map's centre, and lists them in gArrivedUnits. Runs on every machine within
// the turn change, so nothing is sent. One that fits nowhere waits for the next turn.
void DeployReinforcements(int player);
// Fills gPlaceTable with the player's reserve units that are not reinforcements still to
// come, in roster order; in the deployment mode they are marked UF_IN_DEPLOY_LIST.
void BuildPlaceTable(int player);
