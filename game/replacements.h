// replacements.h -- replacements (strength back for prestige), resupply (ammunition back)
// and the automatic resupply at the end of a turn.
//
// Both need the unit away from enemies of its layer and, for aircraft and ships, at a base;
// a unit that moved needs a supply unit within 2 hexes. The quotes change nothing; only
// DoReplacements and DoResupply write the unit. Ammunition counts half shots.
#pragma once

#include "game/unit.h"
#include "platform/types.h"

// Units on the map of in-game players of the other side on (x, y) or a neighbour, in the
// unit's layer (both air or both not air).
int CountAdjacentEnemies(int x, int y, const Unit* unit);

// The unit's hex or a neighbour is an Airfield held by its side, or it is a Fighter or Tac
// Bomber sharing its hex with a Carrier of its side.
bool IsAtAirBase(const Unit* unit);

// Steps the unit may take now (0 with an adjacent enemy or away from its base unless
// ignoreLocation); *experience gets the diluted experience and *cost the prestige (0 for
// a computer player). Changes nothing.
int ReplacementQuote(const Unit* unit, int adjacentEnemies, int* experience, int* cost,
                     bool ignoreLocation);

// True when the unit may resupply now; *amount gets the half shots to add.
bool ResupplyQuote(const Unit* unit, int adjacentEnemies, int* amount, bool ignoreLocation);

// Half shots to add: 0 when full; else the difference, but on Sand at most a quarter of a
// full load (at least 1) for units that are not aircraft.
int ResupplyAmount(int ammo, int fullLoad, bool isAircraft, int terrain);

// Whether the unit may replace or resupply this turn (not finished, fired or overrun, on
// the map, near a supply unit after moving, and the quote gives something).
bool CanReplace(const Unit* unit);
bool CanResupply(const Unit* unit);

// Adds steps of strength at the price of cost and gives the unit the diluted experience;
// the unit is finished. The part of DoReplacements that the REPLACEMENTS applier repeats
// with the sender's figures.
void TakeReplacements(Unit* unit, int steps, int experience, int cost);
// Takes the quoted replacements (pays them, dilutes experience), finishes the unit and
// resupplies it; unless fromMessage sends REPLACEMENTS.
void DoReplacements(Unit* unit, bool fromMessage);

// Adds the quoted ammunition and finishes the unit. Sends nothing.
void DoResupply(Unit* unit, bool fromMessage);

// End of a player's turn: DoResupply for each of its units on the map that still has full
// movement and has not finished, fired or moved.
void AutoResupplyPlayer(int player);

// A full load for a unit in use (start of a scenario).
void RefillAmmo(Unit* unit);
