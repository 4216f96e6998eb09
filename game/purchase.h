// purchase.h -- what a nation may buy, what units cost, and buying them.
//
// PurchaseUnit is the one way a bought unit comes into the table: the purchase screen, the
// computer opponent, the air missions and the PURCHASE applier all call it. The buy lists
// fill gEquipList, ordered dearest first.
#pragma once

#include <cstddef>

#include "game/equipment.h"
#include "platform/types.h"

struct Unit;

enum : u8 {
  PRICE_ORDINARY = 0,   // a core unit of the army
  PRICE_SCENARIO = 1,   // a scenario unit: flag UF_SCENARIO, the second price factor
  PRICE_KINDS = 2,
};
constexpr int MAX_BOUGHT_LEVEL = 2;    // experience levels 0-2 can be bought
constexpr int ATTACHMENT_COST = 20;    // per attachment 1-9
constexpr int NATION_GROUP_SIZE = 16;

#pragma pack(push, 1)
struct PurchaseRequest {
  s16 equipment;     // 1-999
  u8 attachment1;    // 0-9, 0 none
  u8 attachment2;
  s16 player;        // 0-3
  u8 priceKind;      // PRICE_ORDINARY or PRICE_SCENARIO
  s16 level;         // 0-2; negative counts as 0
  u8 fromMessage;    // applied from a received PURCHASE (never sent)
};
#pragma pack(pop)
static_assert(sizeof(PurchaseRequest) == 10);
static_assert(offsetof(PurchaseRequest, player) == 4);
static_assert(offsetof(PurchaseRequest, level) == 7);

extern u8 gPriceFactor[PRICE_KINDS];        // multipliers of the value byte: 10 and 10
extern s16 gEquipList[MAX_EQUIPMENT];       // the last buy list built
extern s16 gEquipListCount;
extern const s32 gNationGroups[2][NATION_GROUP_SIZE];   // nations, the list ends at the first 0

// value x the price kind's factor, then the experience factor; 0 for an id below 1 or no type.
int UnitCost(int equipment, int priceKind, int experienceKind);
// kind 1: x 11 / 10; kind 2: x 13 / 10; otherwise cost.
int ApplyCostFactor(int kind, int cost);
// The level the unit was bought at: 2, 1 or 0, from its purchase flags.
int ExperienceKind(const Unit* unit);
// The own equipment's value x the factor of the unit's kind (scenario or core).
int ArmyUnitValue(const Unit* unit);
// Prestige to change the unit's own equipment to another (negative for a cheaper type);
// 0 for a null unit or equipment 0.
s16 GetUpgradeCost(const Unit* unit, int equipment);
// 0 or 1 for the group holding the nation (every entry compared, so nation 0 is group 0),
// 2 for neither.
int CountryGroupOf(int nation);
// The equipment's nation may buy experience level 2.
bool CountryInLevelTwoList(int equipment);
// The nation (1-20) may buy experience level 2.
bool IsLevelTwoNation(int nation);
// Valid types of the class available at the two-digit year and month: of the nation's group
// (a nation in no group: of the nation itself). forComputer skips the no-computer-purchase
// types, else the no-purchase types are skipped unless includeNoBuy.
void BuildBuyList(int equipClass, int nation, int year, int month, int forComputer, int includeNoBuy);
// As BuildBuyList, but only types of exactly that nation, never the no-purchase ones
// (the no-computer-purchase ones instead when forComputer).
void BuildBuyListMulti(int equipClass, int nation, int year, int month, int forComputer);
// What the request costs: the unit, its experience and 20 per attachment; mission aircraft
// (Tac Bomber) are free. -1 for a request PurchaseUnit would refuse.
int PurchaseCost(const PurchaseRequest& request);
// Buys the unit in reserve and spends its cost. Refused (-1, nothing changed) for a player
// outside 0-3 or not in the game, a price kind above 1, a level above 2, an attachment above
// 9, an id that is no valid type, too little prestige, or no free slot. A purchase that
// succeeds and came neither from a message nor from the editor is sent to the other machines.
s16 PurchaseUnit(PurchaseRequest request);
