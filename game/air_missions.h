// air_missions.h -- air missions: the mission types and their point costs, the players'
// air-point accounts, the temporary mission aircraft with their crews' experience, and the
// tests whether a mission may be flown and whether a hex is a legal target.
//
// A mission is flown by an aircraft unit (a Tac Bomber, flag UF_SCENARIO) bought for it from
// the newest suitable type of the player's first nation; the flights are air_flights.h.
// Main thread only.
#pragma once

#include "game/player.h"   // PLAYER_MISSION_TYPES
#include "game/unit.h"
#include "platform/types.h"

// Unit::airMissionType of a mission aircraft.
enum : int {
  MISSION_NONE = 0,
  MISSION_RECON = 1,          // reveals the enemy around the target
  MISSION_TRANSPORT = 2,      // carries a unit to a hex
  MISSION_DROP = 3,           // drops a unit on a hex
  MISSION_AD_STRIKE = 4,      // strikes an enemy Air Defense unit
  MISSION_STRIKE = 5,         // strikes an enemy unit
  MISSION_AIR_COVER = 6,      // stays over a hex until its owner's next turn
  MISSION_PATROL = 7,         // the same
};

constexpr int CREW_EXPERIENCE_MAX = 600;
constexpr int NO_MISSION_AIRCRAFT = 1000;   // FindMissionAircraftType: no type qualifies

extern const u8 gAirMissionCost[PLAYER_MISSION_TYPES];   // points by type 0-7

extern Unit* gMissionAircraft;   // the pending mission's aircraft, null none
extern Unit* gMissionCargo;      // the unit a transport or drop carries
extern u8 gAirMissionActive;     // the mission aircraft, not the selected unit, is the acting unit

// Points -----------------------------------------------------------------------------------

// The scenario player's maximum air points; 0 for a player outside 0-3 or not in the game.
int GetBaseAirPoints(int player);

// At scenario load: each in-game player's current points = base + 3d4, the others 0.
void RollStartingAirPoints();

// Spends the type's cost, or whatever is left when less.
void UseAirMissionPoints(int player, int type);

// At each new turn: the side's air-supremacy share of the points spent this turn comes
// back, less cost / 10 for every strength point of mission aircraft lost; the turn's
// counters are zeroed.
void RefundAirPoints(int player);

// Every player's missions ordered, points spent and aircraft lost are zeroed (scenario load).
void ResetAirMissionCounters();

// A mission aircraft lost n strength points: they count against its owner's refund.
void AddAircraftLosses(const Unit* aircraft, int n);

// Percent of the air that side 0 or 1 holds: side 1 the scenario's current air level
// (read as 0-100), side 0 the rest; 0 for another side.
int GetAirSupremacy(int side);

// Always true: every side may fly every type.
bool IsAirMissionAllowed(int side, int type);

// Aircraft ------------------------------------------------------------------------------

// The newest Tac Bomber type of the player's first nation that may fly the type and is
// available at the current date; NO_MISSION_AIRCRAFT for none, a type outside 1-7 or a
// player outside 0-3 or not in the game.
int FindMissionAircraftType(int player, int type);

// Buys that type for the player as a scenario unit (nothing is sent, it costs nothing), in
// reserve, with its mission type and crew experience. Null when none can be bought.
Unit* CreateMissionAircraft(int player, int type);

// The aircraft's experience is its owner's crew experience for its type + 1 (at most 600).
void SetCrewExperience(Unit* aircraft);

// The crew keeps the aircraft's experience less 5 for each strength point below 10, at
// least 0. An overstrength aircraft (a carried unit above 10) keeps its experience whole.
void RecordCrewExperience(const Unit* aircraft);

// Tests ---------------------------------------------------------------------------------

// Whether the player may fly the type now. Types 2 and 3 need the unit to be carried (its
// transport type decides which of the two it is); the others ignore unit. Points of types
// other than 2 and 3 are the caller's test.
bool CanFlyAirMission(const Unit* unit, int type, int player);

// No air unit over the unit, a transport type, an own Airfield for a naval-transport type,
// and no enemy air defence reaching its hex.
bool CanBeAirlifted(const Unit* unit);

// An Air Defense unit of the other side's in-game players has the hex within its range;
// under fog of war only those the side sees clearly (level 3 or more) count.
bool InEnemyAirDefenceRange(int x, int y, int side);

// Whether the aircraft's mission may target the hex (inside the map's outer edge).
bool IsLegalAirTarget(int x, int y, const Unit* aircraft);

// Whether the carried unit may be set down on the hex by the aircraft whose move map is
// current.
bool IsLegalDropHex(const Unit* cargo, int x, int y);
