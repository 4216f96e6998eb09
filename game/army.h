// army.h -- a player's army as the roster and the purchase screens see it: the roster order
// of units, what a unit is worth in prestige, the strength steps bought and sold in the
// campaign purchase phase, and selling a unit back.
//
// The roster order sorts by class (tanks first) and then by the unit's nation among its
// owner's five scenario nations. gRosterPurchasePhase is saved with games. Main thread only.
#pragma once

#include "game/equipment.h"   // CLASS_COUNT
#include "game/placement.h"   // PlaceTableEntry
#include "platform/types.h"

struct Unit;

constexpr int ROSTER_LIST_SIZE = 100;
constexpr int ROSTER_NATION_NONE = 5;   // nation position of a nation the owner does not have

extern u8 gRosterPurchasePhase;            // the campaign purchase phase runs on the roster
extern const s8 gClassRank[CLASS_COUNT];   // listing rank by class, -1 never listed
extern s16 gFirstRowOfClass[CLASS_COUNT];  // first gPlaceTable row of each class, -1 none
extern PlaceTableEntry gRosterList[ROSTER_LIST_SIZE];   // the listed units, roster order
extern s16 gRosterCount;

// Rank of the class x 10 + the position 0-4 of the unit's nation among its owner's scenario
// nations (ROSTER_NATION_NONE when none). Negative for a class that is never listed; 0 for
// a null unit. The class is the unit's own equipment's, whatever it rides in.
int GetRosterSortKey(const Unit* unit);

// Sorts the first count entries of table (units of the current player) into roster order,
// keeping equal keys in table order, and fills gFirstRowOfClass from the sorted rows.
void SortPlaceTable(PlaceTableEntry* table, int count);

// gRosterList := the player's listed units in roster order: slots in use, not waiting to
// arrive, of a class with a rank, and in the purchase phase only core units. Equal keys
// keep slot order. Nothing is listed for a player outside 0-3.
void BuildSortedUnitList(int player);

// The prestige the unit is worth (sale refunds, army values, victory sums): its own
// equipment's value by its strength, with the factor of the level it was bought at, and 20
// per attachment. 0 for a null unit.
u16 GetUnitPrestigeValue(const Unit* unit);

// What one strength step costs to add or gives back when taken away; 0 with the leader
// ability that makes strength free.
int GetReinforceCost(const Unit* unit);
// Whether the unit may take one more strength step (up to its full strength + its level)
// that its owner can pay for, or give one back (down to full strength). Never for a
// campaign gift unit or a null unit.
bool CanReinforceArmyUnit(const Unit* unit);
bool CanReduceArmyUnit(const Unit* unit);
// One step up (paid) or down (paid back); the step becomes the unit's maximum strength.
// False, changing nothing, where the Can check refuses.
bool ReinforceArmyUnit(Unit* unit);
bool ReduceArmyUnit(Unit* unit);

// Changes the unit to the equipment (1-999, a valid type other than its own; otherwise its
// equipment stays) with the given attachments and a full load of ammunition, spending a
// positive cost and paying back a negative one. A unit without a name of its own takes the
// new equipment's name. False, changing nothing, for a free unit or a cost above its
// owner's prestige.
bool UpgradeArmyUnit(Unit* unit, int equipment, const u8 attachments[2], int cost);

// The refund a sale gives: GetUnitPrestigeValue, nothing for a campaign gift unit.
int GetSaleRefund(const Unit* unit);
// Sells the current player's unit waiting in reserve back for GetSaleRefund: out of
// gPlaceTable, the other machines told (SELL_UNIT), the refund paid and the unit destroyed
// without a second message. False for a null or free unit or one on the map.
bool SellReserveUnit(Unit* unit);
