// unit_test.cpp -- the unit table's accessors and slot allocation.
#include "game/unit.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/campaign_progress.h"
#include "game/equipment.h"
#include "game/map.h"
#include "game/player.h"
#include "game/purchase.h"
#include "game/scenario.h"
#include "game/unit_values.h"
#include "game/victory.h"
#include "platform/debug_log.h"
#include "tests/support/caught_messages.h"

// Checks the global unit table from lookup and slot allocation through creating units and
// restoring them for play to clearing them between scenarios, and then the prototype pick. A slot
// is free or taken by its status alone, so the tests often write statuses straight into
// gUnitTable. SetUpTestEquipment gives the later tests a tiny equipment table and empties the unit
// and player tables. Turn, map size and similar globals are set by the tests that need them.
TEST(UnitTable, GetUnitPtrRefusesOutOfRange)
{
    EXPECT_EQ(GetUnitPtr(4, 0), nullptr);
    EXPECT_EQ(GetUnitPtr(-1, 0), nullptr);
    EXPECT_EQ(GetUnitPtr(0, -1), nullptr);
    EXPECT_EQ(GetUnitPtr(0, 100), nullptr);
    EXPECT_EQ(GetUnitPtr(3, 99), &gUnitTable[3][99]);
}

TEST(UnitTable, AllocZeroesFirstFreeSlotAndFailsWhenFull)
{
    ClearUnitTable();
    // Players run from 0 to 3, so 4 is the first one refused.
    EXPECT_EQ(AllocUnitSlot(4), -1);
    for (int slot = 0; slot < MAX_UNITS; ++slot) {
        gUnitTable[1][slot].status = US_RESERVE;
        gUnitTable[1][slot].strength = 7;
    }
    EXPECT_EQ(AllocUnitSlot(1), -1);
    // Only the status is changed and the strength of 7 stays behind, so the 0 found after the
    // allocation shows that the slot was zeroed.
    gUnitTable[1][42].status = US_FREE;
    EXPECT_EQ(AllocUnitSlot(1), 42);
    EXPECT_EQ(gUnitTable[1][42].strength, 0);
    ClearUnitTable();
}

TEST(UnitTable, ClaimKeepsAFreeSlotOrFallsBack)
{
    ClearUnitTable();
    gUnitTable[0][0].status = US_ON_MAP;
    gUnitTable[0][5].status = US_ON_MAP;
    // Slot 7 is free and is kept. Slot 5 is taken and 250 is out of range, so both fall back to
    // the first free slot, 1. Getting 1 twice also shows that a claim does not mark the slot as
    // taken; the caller has to set the status.
    EXPECT_EQ(ClaimUnitSlot(0, 7), 7);
    EXPECT_EQ(ClaimUnitSlot(0, 5), 1);
    EXPECT_EQ(ClaimUnitSlot(0, 250), 1);
    EXPECT_EQ(ClaimUnitSlot(-1, 3), -1);
    ClearUnitTable();
}

TEST(UnitTable, CountsSplitCoreAndScenario)
{
    ClearUnitTable();
    gUnitTable[0][0].status = US_ON_MAP;
    gUnitTable[0][1].status = US_RESERVE;
    gUnitTable[0][1].flags = UF_SCENARIO;
    gUnitTable[2][9].status = US_RESERVE;
    EXPECT_EQ(CountAllUnits(), 3);
    // Started at -1 so that the results must have been written by the call.
    int core = -1, scenario = -1;
    CountPlayerUnitsByKind(0, &core, &scenario);
    EXPECT_EQ(core, 1);
    EXPECT_EQ(scenario, 1);
    // A bad player number still writes both results, as 0, and does not leave the 1 and 1 of the
    // call before.
    CountPlayerUnitsByKind(4, &core, &scenario);
    EXPECT_EQ(core, 0);
    EXPECT_EQ(scenario, 0);
    ClearUnitTable();
}

TEST(UnitTable, SameUnitAndEquipmentSlot)
{
    Unit a{}, b{};
    // Owner and slot together identify a unit, so two separate records count as the same one.
    a.owner = b.owner = 1;
    a.slot = b.slot = 3;
    EXPECT_TRUE(IsSameUnit(&a, &b));
    EXPECT_FALSE(IsSameUnit(&a, nullptr));
    b.owner = 2;
    EXPECT_FALSE(IsSameUnit(&a, &b));
    a.ownEquipment = 10;
    a.transportEquipment = 20;
    // Riding its transport gives 1. Equipment that is neither its own nor its transport, such as
    // 30, gives 2.
    a.currentEquipment = 20;
    EXPECT_EQ(GetEquipmentSlot(&a), 1);
    a.currentEquipment = 30;
    EXPECT_EQ(GetEquipmentSlot(&a), 2);
    EXPECT_EQ(GetMaxStrength(nullptr), 10);
}

namespace {

// A small database: 5 a tank of nation 3 with 6 shots, 7 its truck, 8 marked invalid.
void SetUpTestEquipment()
{
    ClearEquipmentTable();
    gEquipmentCount = 10;
    gEquipment[5].flags = EQUIP_VALID;
    gEquipment[5].nation = 3;
    gEquipment[5].maxAmmo = 6;
    gEquipment[5].iconShape = -1;
    gEquipment[7].flags = EQUIP_VALID;
    gEquipment[7].nation = 3;
    gEquipment[7].iconShape = -1;
    gEquipment[8].flags = 0;
    ClearUnitTable();
    ClearPlayerTable();
    // Player 1 gets a side other than 0, so a test can see that a new unit takes the side of its
    // owner.
    gPlayerTable[1].side = 1;
}

// Fields not set here are zero, so the unit has no attachments and is not a scenario unit unless
// the test says so.
UnitDef MakeDef(int equipment, int player, int level)
{
    UnitDef desc{};
    desc.equipmentId = static_cast<s16>(equipment);
    desc.player = static_cast<s16>(player);
    desc.level = static_cast<s16>(level);
    desc.armyListIndex = -1;
    return desc;
}

}  // namespace

TEST(CreateUnit, BuildsAFullStrengthReserveUnit)
{
    SetUpTestEquipment();
    UnitDef desc = MakeDef(5, 1, 2);
    desc.attachment1 = 4;
    desc.scenarioUnit = 1;
    const s16 slot = CreateUnit(desc);
    ASSERT_EQ(slot, 0);
    const Unit& unit = gUnitTable[1][0];
    EXPECT_EQ(unit.status, US_RESERVE);
    EXPECT_EQ(unit.owner, 1);
    EXPECT_EQ(unit.side, 1);
    EXPECT_EQ(unit.nation, 3);
    // The unary plus hands EXPECT_EQ, which takes its arguments by reference, a copied value and
    // not the field itself.
    EXPECT_EQ(+unit.ownEquipment, 5);
    EXPECT_EQ(+unit.currentEquipment, 5);
    EXPECT_EQ(+unit.nameId, 5);
    EXPECT_EQ(unit.strength, 10);
    EXPECT_EQ(unit.maxStrength, 10);
    // Ammunition is counted in twos: 6 shots are stored as 12, and UseAmmo takes 2 at a time.
    EXPECT_EQ(unit.ammo, 12);
    // Level 2 gives 200 experience and sets only the flag of level 2, not that of level 1 as well.
    EXPECT_EQ(+unit.experience, 200);
    EXPECT_EQ(unit.attachments[0], 4);
    EXPECT_EQ(+unit.equipmentPtr, 0u);
    EXPECT_TRUE(unit.flags & UF_BOUGHT_LEVEL2);
    EXPECT_FALSE(unit.flags & UF_BOUGHT_LEVEL1);
    EXPECT_TRUE(unit.flags & UF_SCENARIO);
    ASSERT_EQ(CreateUnit(MakeDef(5, 1, 0)), 1);
    EXPECT_FALSE(gUnitTable[1][1].flags & (UF_BOUGHT_LEVEL1 | UF_BOUGHT_LEVEL2));
    ClearUnitTable();
}

TEST(CreateUnit, RefusesAFullTableAndBadEquipment)
{
    SetUpTestEquipment();
    // Only player 2 is full. The later calls for player 0 have free slots, so they can fail only
    // because of the equipment.
    for (int slot = 0; slot < MAX_UNITS; ++slot)
        gUnitTable[2][slot].status = US_RESERVE;
    StartLogCapture();
    EXPECT_EQ(CreateUnit(MakeDef(5, 2, 0)), -1);
    EXPECT_TRUE(LogContains("too many units for 2 \n"));
    EXPECT_EQ(CreateUnit(MakeDef(8, 0, 0)), -1);   // not a valid type
    EXPECT_EQ(CreateUnit(MakeDef(1200, 0, 0)), -1);
    EXPECT_EQ(CreateUnit(MakeDef(5, 4, 0)), -1);
    EXPECT_TRUE(LogContains("ERROR : CreateUnit"));
    StopLogCapture();
    // A refused unit must not use up a slot.
    EXPECT_EQ(gUnitTable[0][0].status, US_FREE);
    ClearUnitTable();
}

TEST(RestoreUnitForPlay, MountsScenarioUnitsAndMendsFileIds)
{
    SetUpTestEquipment();
    gMapWidth = 20;
    gMapHeight = 20;
    // On turn 0 the unit starts mounted, so its current equipment becomes the transport, 7, and
    // not its own 5.
    gTurn = 0;
    Unit& unit = gUnitTable[0][3];
    unit.status = US_ON_MAP;
    unit.ownEquipment = 5;
    unit.transportEquipment = 7;
    // From here on the record is filled with values a file might hold but play cannot use. Leader,
    // attachment, path slot and pointer come back as 0, while the facing of 19 is reduced to 3.
    unit.mapObject = -1;
    unit.leader = 40;            // no such leader slot
    unit.attachments[1] = 200;
    unit.pathSlot = 77;
    unit.facing = 19;
    unit.equipmentPtr = 0xDEADBEEF;
    unit.x = 4;
    unit.y = 5;
    ASSERT_TRUE(RestoreUnitForPlay(0, 3, 0));
    // The record held a strength of 0 in both fields, and the restore fills them to 10.
    EXPECT_EQ(unit.maxStrength, 10);
    EXPECT_EQ(unit.strength, 10);
    EXPECT_EQ(+unit.currentEquipment, 7);   // starts in its transport
    EXPECT_EQ(+unit.slot, 3);
    EXPECT_EQ(+unit.nameId, 5);
    EXPECT_EQ(unit.leader, 0);
    EXPECT_EQ(unit.attachments[1], 0);
    EXPECT_EQ(unit.pathSlot, 0);
    EXPECT_EQ(+unit.facing, 3);
    EXPECT_EQ(+unit.equipmentPtr, 0u);
    EXPECT_EQ(unit.status, US_ON_MAP);
    ClearUnitTable();
}

TEST(RestoreUnitForPlay, KeepsReinforcementsInReserveAndRefusesBadEquipment)
{
    SetUpTestEquipment();
    gMapWidth = 20;
    gMapHeight = 20;
    // It is turn 2 and the unit arrives on turn 5, so it goes to the reserve although its record
    // says it is on the map.
    gTurn = 2;
    Unit& later = gUnitTable[0][0];
    later.status = US_ON_MAP;
    later.ownEquipment = 5;
    later.arrivalTurn = 5;
    later.x = 1;
    later.y = 1;
    EXPECT_TRUE(RestoreUnitForPlay(0, 0, 0));
    EXPECT_EQ(later.status, US_RESERVE);
    StartLogCapture();
    Unit& bad = gUnitTable[0][2];
    bad.status = US_ON_MAP;
    // Type 8 exists in the table but lacks EQUIP_VALID, which is enough to refuse the unit.
    bad.ownEquipment = 8;
    EXPECT_FALSE(RestoreUnitForPlay(0, 2, 0));
    EXPECT_TRUE(LogContains("ERROR : RestoreUnitForPlay 0 2 own equipment 8"));
    StopLogCapture();
    // The turn is a global, so it is put back for the tests that follow.
    gTurn = 0;
    ClearUnitTable();
}

TEST(ClearUnitsForScenario, KeepsOnlyHumanCoreUnitsInReserve)
{
    SetUpTestEquipment();
    // Player 0 stays human, so the two players differ only in this field and in side.
    gPlayerTable[1].computer = 1;
    gUnitTable[0][0].status = US_ON_MAP;                    // human core: kept
    gUnitTable[0][1].status = US_ON_MAP;
    gUnitTable[0][1].flags = UF_SCENARIO;                   // human scenario unit: removed
    gUnitTable[1][0].status = US_RESERVE;                   // computer's core: removed
    gCurrentUnit = 4;
    StartCatchingMessages();
    // The argument 1 keeps human core units and moves them to the reserve; 0, used below, removes
    // those too.
    ClearUnitsForScenario(1);
    EXPECT_TRUE(CaughtMessageTypes().empty());   // nothing goes to the other machines
    EXPECT_EQ(gUnitTable[0][0].status, US_RESERVE);
    EXPECT_EQ(gUnitTable[0][1].status, US_FREE);
    EXPECT_EQ(gUnitTable[1][0].status, US_FREE);
    // The old selection of 4 would point to a unit no longer on the map, so it is reset to none.
    EXPECT_EQ(gCurrentUnit, -1);
    ClearUnitsForScenario(0);
    EXPECT_EQ(CountAllUnits(), 0);
    EXPECT_TRUE(CaughtMessageTypes().empty());
    StopCatchingMessages();
    ClearPlayerTable();
}

// A slot freed in play or by the clear starts the next scenario as a fresh table's would.
TEST(ClearUnitsForScenario, FreedSlotsCarryNothingIntoTheNextScenario)
{
    SetUpTestEquipment();
    // Compares the whole record with a zeroed one, so leftovers in fields the test does not name
    // are found too.
    auto isBlank = [](const Unit& unit) {
        static const Unit blank{};
        return std::memcmp(&unit, &blank, sizeof unit) == 0;
    };
    Unit& kept = gUnitTable[0][0];
    kept.status = US_ON_MAP;
    kept.x = 9;
    Unit& removed = gUnitTable[0][1];
    removed.status = US_ON_MAP;
    removed.flags = UF_SCENARIO;
    removed.x = 3;
    Unit& lostInPlay = gUnitTable[2][7];   // destroyed earlier: free, old bytes
    lostInPlay.strength = 6;
    lostInPlay.x = 12;
    lostInPlay.aiOrder = 4;
    ClearUnitsForScenario(1);
    // A kept unit holds on to its data, here its old column; only its status changes.
    EXPECT_EQ(kept.x, 9);
    EXPECT_TRUE(isBlank(removed));
    // This slot was free before the clear, so the clear must wipe free slots as well as the units
    // it removes.
    EXPECT_TRUE(isBlank(lostInPlay));
    ClearUnitsForScenario(0);
    EXPECT_TRUE(isBlank(kept));
    ClearPlayerTable();
}

TEST(UnitAccessors, AmmoAndNames)
{
    SetUpTestEquipment();
    Unit unit{};
    unit.ammo = 3;
    // The setting is global and is restored after the ammunition checks.
    const u8 savedLimited = gLimitedAmmo;
    gLimitedAmmo = 1;
    // Takes 2, so 3 becomes 1, and the next use stops at 0. With gLimitedAmmo at 0 nothing is
    // taken.
    UseAmmo(&unit);
    EXPECT_EQ(unit.ammo, 1);
    UseAmmo(&unit);
    EXPECT_EQ(unit.ammo, 0);   // never below 0
    gLimitedAmmo = 0;
    unit.ammo = 3;
    UseAmmo(&unit);
    EXPECT_EQ(unit.ammo, 3);
    gLimitedAmmo = savedLimited;

    unit.flags = UF_PLAYER_NAME;
    unit.nameId = 999;
    EXPECT_STREQ(GetUnitName(&unit), "");   // a missing text is empty, never null
    EXPECT_STREQ(GetUnitName(nullptr), "");
    unit.ownEquipment = 5;
    unit.currentEquipment = 7;
    EXPECT_EQ(GetUnitEquipment(&unit), &gEquipment[7]);
    EXPECT_EQ(GetUnitEquipment(nullptr), nullptr);
    // The class follows the unit's own equipment, 5, although it is currently using 7.
    EXPECT_EQ(GetOwnEquipmentClass(&unit), gEquipment[5].equipClass);
    // An id past the table gives class 0 instead of reading beyond the end.
    unit.ownEquipment = 1500;
    EXPECT_EQ(GetOwnEquipmentClass(&unit), 0);

}

TEST(PickPrototypeEquipment, OffersOnlyTypesNotYetAvailable)
{
    // Dates are stored years since 1900: the kit's run from 100 on.
    struct Case { int nowYear, nowMonth, typeYear, typeMonth, expected; };
    // The year must decide before the month. In the first row month 1 is earlier than 6, but the
    // type comes a year later and is still a prototype. The last row is the reverse: month 6 is
    // later than 3, but 104 lies before 110, so the type is already available.
    const Case cases[] = {
        {10, 6, 11, 1, 5},      // a year ahead: a prototype
        {10, 6, 10, 7, 5},      // a month ahead
        {10, 6, 10, 6, 0},      // available now: no prototype left
        {104, 6, 110, 3, 5},    // this century
        {104, 6, 127, 12, 5},   // the latest date a type can carry
        {110, 3, 104, 6, 0},
    };
    for (const Case& c : cases) {
        SetUpTestEquipment();
        gScenario.startYear = s16(c.nowYear);
        gScenario.startMonth = s16(c.nowMonth);
        gEquipment[5].startYear = u8(c.typeYear);
        gEquipment[5].startMonth = u8(c.typeMonth);
        // Type 7 is available from the current month on, so type 5 is the only one that could be
        // picked.
        gEquipment[7].startYear = u8(c.nowYear);   // already available
        gEquipment[7].startMonth = u8(c.nowMonth);
        gEquipment[5].equipClass = gEquipment[7].equipClass = CLASS_TANK;   // a prototype class
        // Matches the nation of types 5 and 7, which puts both within the player's choice.
        gScenario.players[0].nations[0] = 3;
        gCampaignProgress.prototypeChance = 90;   // 110 after the rise: every roll is under it
        EXPECT_EQ(PickPrototypeEquipment(), c.expected) << c.typeYear << "/" << c.typeMonth;
        // Found, the chance starts again at 0; not found, it stays raised.
        EXPECT_EQ(int(gCampaignProgress.prototypeChance), c.expected != 0 ? 0 : 110) << c.typeYear << "/" << c.typeMonth;
    }
    // The list count and the chance are globals, so both are left at 0 for later tests.
    gEquipListCount = 0;
    gCampaignProgress.prototypeChance = 0;
}
