// victory.h -- the rules' working lists of a loaded scenario (victory hexes, airfields,
// supply and side marks, starting prestige) and the victory check.
//
// LoadScenario calls, in this order: SetStartingPrestige, BuildVictoryHexLists,
// BuildAirfieldList, MarkOwnedPortsSupply, SetHexSideBits; a saved game rebuilds only the
// two lists. CheckVictory runs after every capture and attack and at the end screen;
// IsScenarioOver at every new turn.
#pragma once

#include "platform/types.h"

constexpr int MAX_VICTORY_HEXES = 50;   // per side
constexpr int MAX_AIRFIELDS = 100;

// gScenarioResult values.
enum : u8 {
    RESULT_BRILLIANT = 0,
    RESULT_VICTORY = 1,
    RESULT_MINOR = 2,
    RESULT_LOSS = 3,
    RESULT_NONE = 255,
};
constexpr u8 RESULT_SIDE_NONE = 2;

#pragma pack(push, 1)
struct VictoryHexEntry {
    s16 x;
    s16 y;
    u8 active;
};
static_assert(sizeof(VictoryHexEntry) == 5);

struct AirfieldEntry {
    s16 x;          // the airfield hex
    s16 y;
    s16 controlX;   // the hex whose owner holds the airfield
    s16 controlY;
};
static_assert(sizeof(AirfieldEntry) == 8);
#pragma pack(pop)

extern VictoryHexEntry gVictoryHexes[2][MAX_VICTORY_HEXES];   // per side: the hexes it must take
extern u16 gVictoryHexCount[2];
extern AirfieldEntry gAirfields[MAX_AIRFIELDS];
extern s16 gAirfieldCount;
extern u8 gScenarioResult;    // RESULT_*
extern u8 gResultSide;        // side the result refers to, RESULT_SIDE_NONE none
extern u8 gForcedResultSide;  // a result imposed by a network Player Quit; 2 or more: none
extern u8 gForcedResult;
extern s32 gPrestigePercent[4];   // starting-prestige percentage per player (100); negative: unscaled

// Sides and supply --------------------------------------------------------------

// 0 or 1; 2 for a player outside 0-3 or not in game.
int GetPlayerSide(int player);

// The side that must take a victory hex (the side that did not hold it at set-up), or 2
// when (x, y) is no victory hex.
int GetVictoryHexSide(int x, int y);

// True when the hex supplies the player: an owned supply hex of his side that his side
// held at set-up, or an owned Port of his side; withUnits also counts a hex where one of
// his supply units on the map stands (not one deployed this turn).
bool IsSupplyHex(int x, int y, int player, bool withUnits);

// True when (x, y) is a listed airfield whose controlling hex has an owner on the
// player's side; false for a player outside 0-3.
bool IsAirfieldOwnedBySide(int x, int y, int player);

// Set-up ---------------------------------------------------------------------------

void BuildVictoryHexLists();   // also clears the result
void BuildAirfieldList();
void MarkOwnedPortsSupply();
void SetHexSideBits();
// Each in-game player's prestige: kept by a human while a campaign continues, else the
// scenario's starting prestige; scaled by gPrestigePercent (at most 60000); the army's
// value is then spent.
void SetStartingPrestige(bool campaignContinues);

// Victory --------------------------------------------------------------------------

// Victory hexes of side's list that side holds; -1 when the other side holds a hex of its
// own list, or for a side above 1.
s16 CountVictoryHexes(int side);

// Decides and stores the result (gScenarioResult, gResultSide); RESULT_NONE while open.
u8 CheckVictory();

// True when a result is stored or the last turn has passed (then the result is decided).
bool IsScenarioOver();

// Opens the end-of-scenario screen; true.
bool EndScenario();

// Music of the scenario by player 0's first nation.
void PlayScenarioMusic();
