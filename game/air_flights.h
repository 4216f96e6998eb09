// air_flights.h -- flying an air mission: launching it, choosing the target, the flight in
// from a corner of the view and out again, and each mission's effect: reconnaissance, a
// strike, a transport or a drop, or a stay over a hex until its owner's next turn.
//
// A mission lives from LaunchAirMission to DoTheAirMission or CancelAirMission. The flights
// use the ordinary moves (MoveUnitComplete) with the aircraft's own move map. Actions the
// other machines repeat take fromMessage. Main thread only.
#pragma once

#include "game/unit.h"
#include "platform/types.h"

// Creates the aircraft of the type (for a transport or drop, cargo's transport type decides
// which, and the aircraft is put on cargo's hex as the active unit); called locally the map
// then waits for the target hex (GM_AIR_MISSION_TARGET).
void LaunchAirMission(int player, int type, Unit* cargo, bool fromMessage);

// Flies the pending mission to (x, y): pays for it, flies and carries out its effect, then
// sends AIR_MISSION (called locally) and returns to the map or the air-mission menu. False
// without an aircraft, for a hex outside the map, or (called locally) for a hex that is no
// legal target.
bool DoTheAirMission(int x, int y, bool fromMessage);

// Gives up the pending mission: a transport's cargo becomes active again on the map, any
// other mission goes back to the air-mission menu.
void CancelAirMission();

// Puts the aircraft on (x, y) fresh for its flight: 40 movement points, seen by everybody.
bool PlaceMissionAircraft(int x, int y, Unit* aircraft, int skipCheck, int send, int spot);

// The pending aircraft leaves: its crew keeps its experience, the sprites of its hex show
// again and it is destroyed without animation or message. An aircraft already shot down is
// only forgotten.
void RemoveMissionAircraft();

// The flight in from the view corner farther from the target (a strike stops next to its
// target, where the predicted attack is best). False when the aircraft could not be put on
// the map or made active; it is then gone.
bool FlyInToTarget(int x, int y, bool fromMessage);

// The flight out to the view corner nearer to the aircraft, without spotting at its end.
bool FlyOut(bool fromMessage);

// Hidden air defence fires first; a surviving aircraft reveals the enemy around it, flies
// out and leaves.
void DoReconMission(bool fromMessage);

// The aircraft attacks the target's unit, flies out and leaves; no unit is active after.
void StrikeTargetUnit(int x, int y, bool fromMessage);

// The transport's flight with its cargo, which is set down at the end (or back at the
// start hex when air defence turned the aircraft back).
void FlyAirTransportMissionToTarget(int x, int y, bool fromMessage);

// An enemy helicopter on the hex flees an air-cover or patrol aircraft toward a corner of
// the map; false when there is none.
bool HelicopterRunAway(int x, int y, Unit** helicopter);

// The fled helicopter stops and goes into reserve.
void EndHelicopterRetreat(Unit* helicopter);
