// victory.cpp -- victory hexes, airfields, supply and side marks, starting prestige, and
// the victory check.
// Owns gVictoryHexes, gAirfields and the scenario result. The lists are rebuilt from the
// scenario cells at every load; the result stays RESULT_NONE until the check decides.
#include "game/victory.h"

#include <cstring>

#include "game/campaign_progress.h"
#include "game/equipment.h"
#include "game/hex.h"
#include "game/map.h"
#include "game/player.h"
#include "game/purchase.h"
#include "game/scenario.h"
#include "game/screen_hooks.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "platform/debug_log.h"
#include "shell/music.h"

// Derives each side's targets from the hex bits and decides from the current bits who has won.
// gVictoryHexes[side] lists the hexes that began with the other side, so holding them is progress,
// while a side's own losses show up in its opponent's list. HEX_START_SIDE must therefore be
// settled before BuildVictoryHexLists groups the hexes by it. CheckVictory then reads ownership
// through the lists and stores the outcome in gScenarioResult, which IsScenarioOver consults
// before it looks at the turn count.
VictoryHexEntry gVictoryHexes[2][MAX_VICTORY_HEXES];
u16 gVictoryHexCount[2];
AirfieldEntry gAirfields[MAX_AIRFIELDS];
s16 gAirfieldCount = 0;
u8 gScenarioResult = RESULT_NONE;
u8 gResultSide = RESULT_SIDE_NONE;
// A value below 2 makes CheckVictory take gForcedResult instead of testing any hexes.
u8 gForcedResultSide = RESULT_SIDE_NONE;
u8 gForcedResult = RESULT_NONE;
// Applied to each player's starting prestige; a negative entry leaves the amount unscaled.
s32 gPrestigePercent[4] = {100, 100, 100, 100};

constexpr int PRESTIGE_CAP = 60000;

// Sides and supply --------------------------------------------------------------

int GetPlayerSide(int player)
{
    const Player* entry = GetPlayerPtr(player);
    if (entry == nullptr || !entry->inGame)
        return 2;
    return entry->side & 1;
}

int GetVictoryHexSide(int x, int y)
{
    const ScenarioHex* cell = ScenarioCellPtr(x, y);
    if (!(cell->bits & HEX_VICTORY))
        return 2;
    // The set bit means the hex began with side 1, which makes it a target of side 0, and the
    // reverse.
    return (cell->bits & HEX_START_SIDE) ? 0 : 1;
}

// An unowned hex can also read as side 0 here, so callers test HEX_OWNER_MASK first.
static int GetCellSide(const ScenarioHex* cell)
{
    return (cell->bits & HEX_SIDE) ? 1 : 0;
}

// A unit of the player stands on the hex and carries supply.
static bool HasSupplyUnitAt(int x, int y, int player)
{
    for (int slot = 0; slot < MAX_UNITS; ++slot) {
        const Unit* unit = GetUnitPtr(player, slot);
        if (!IsUnitSlotInUse(unit) || unit->status != US_ON_MAP || unit->x != x || unit->y != y
            || (unit->flags & UF_IN_DEPLOY_LIST))
            continue;
        // Supply depends on the equipment the unit is using at the moment.
        const Equipment* equipment = GetEquipmentPtr(unit->currentEquipment);
        if (equipment != nullptr && (equipment->flags & EQUIP_SUPPLY))
            return true;
    }
    return false;
}

bool IsSupplyHex(int x, int y, int player, bool withUnits)
{
    const int side = GetPlayerSide(player);
    if (side > 1)
        return false;
    const ScenarioHex* cell = ScenarioCellPtr(x, y);
    const int owner = GetHexOwner(cell);
    if (owner >= 0 && (cell->bits & HEX_SUPPLY) && GetPlayerSide(owner) == side) {
        // A captured supply hex does not serve its new owner, except a port. If side 0 takes a
        // supply hex that began with side 1, startSide is 1 and the test fails unless the terrain
        // is TERRAIN_PORT.
        const int startSide = (cell->bits & HEX_START_SIDE) ? 1 : 0;
        if (startSide == side || TerrainAt(x, y) == TERRAIN_PORT)
            return true;
    }
    return withUnits && HasSupplyUnitAt(x, y, player);
}

bool IsAirfieldOwnedBySide(int x, int y, int player)
{
    if (static_cast<unsigned>(player) >= MAX_PLAYERS)
        return false;
    for (int i = 0; i < gAirfieldCount && i < MAX_AIRFIELDS; ++i) {
        const AirfieldEntry& entry = gAirfields[i];
        if (entry.x != x || entry.y != y)
            continue;
        // The control hex decides, which may be a neighbour chosen by BuildAirfieldList. Its
        // current owner is read on each call, so a capture counts without rebuilding the list.
        const ScenarioHex* control = ScenarioCellPtr(entry.controlX, entry.controlY);
        return (control->bits & HEX_OWNER_MASK) != 0 && GetCellSide(control) == GetPlayerSide(player);
    }
    return false;
}

// Set-up ---------------------------------------------------------------------------

void BuildVictoryHexLists()
{
    std::memset(gVictoryHexes, 0, sizeof gVictoryHexes);
    gVictoryHexCount[0] = gVictoryHexCount[1] = 0;
    gScenarioResult = RESULT_NONE;
    gResultSide = RESULT_SIDE_NONE;
    for (int y = 0; y < SCEN_MAX_HEIGHT; ++y) {
        for (int x = 0; x < SCEN_MAX_WIDTH; ++x) {
            const int side = GetVictoryHexSide(x, y);
            // The scan goes row by row, so when a side's list is full the hexes in later rows are
            // left out and do not count towards victory.
            if (side > 1 || gVictoryHexCount[side] >= MAX_VICTORY_HEXES)
                continue;
            VictoryHexEntry& entry = gVictoryHexes[side][gVictoryHexCount[side]++];
            entry.x = s16(x);
            entry.y = s16(y);
            entry.active = 1;
            ScenarioHex* cell = ScenarioCellPtr(x, y);
            const int ownerSide = GetPlayerSide(GetHexOwner(cell));
            // Brings the current side in line with the owner, since the victory tests read this
            // bit. HEX_START_SIDE stays as it is, so a hex that has changed hands remains on the
            // same list.
            if (ownerSide <= 1)
                cell->bits = (cell->bits & ~u32(HEX_SIDE)) | (ownerSide ? u32(HEX_SIDE) : 0u);
        }
    }
}

static bool IsOwnedAirfield(int x, int y)
{
    return TerrainAt(x, y) == TERRAIN_AIRFIELD && GetHexOwner(ScenarioCellPtr(x, y)) >= 0;
}

void BuildAirfieldList()
{
    static const int neighbours[] = {DIR_NORTH, DIR_NORTH_EAST, DIR_SOUTH_EAST,
                                     DIR_SOUTH, DIR_SOUTH_WEST, DIR_NORTH_WEST};
    std::memset(gAirfields, 0, sizeof gAirfields);
    gAirfieldCount = 0;
    for (int y = 0; y < gMapHeight && y < SCEN_MAX_HEIGHT; ++y) {
        for (int x = 0; x < gMapWidth && x < SCEN_MAX_WIDTH; ++x) {
            if (TerrainAt(x, y) != TERRAIN_AIRFIELD || gAirfieldCount >= MAX_AIRFIELDS)
                continue;
            AirfieldEntry& entry = gAirfields[gAirfieldCount++];
            entry.x = entry.controlX = s16(x);
            entry.y = entry.controlY = s16(y);
            // Unowned: an owned neighbouring airfield holds it. With none, the airfield
            // itself does, so it counts as held once someone takes it.
            if (IsOwnedAirfield(x, y))
                continue;
            // The first owned neighbour in array order wins: with owned airfields to the north and
            // the south, the northern one takes control.
            for (int direction : neighbours) {
                int nx = x, ny = y;
                if (StepToNeighbour(direction, &nx, &ny) && IsOwnedAirfield(nx, ny)) {
                    entry.controlX = s16(nx);
                    entry.controlY = s16(ny);
                    break;
                }
            }
        }
    }
}

// IsSupplyHex requires HEX_SUPPLY even for a port, so an owned port without this mark would supply
// nobody.
void MarkOwnedPortsSupply()
{
    for (int y = 0; y < gMapHeight && y < SCEN_MAX_HEIGHT; ++y)
        for (int x = 0; x < gMapWidth && x < SCEN_MAX_WIDTH; ++x) {
            ScenarioHex* cell = ScenarioCellPtr(x, y);
            if (TerrainAt(x, y) == TERRAIN_PORT && GetHexOwner(cell) >= 0)
                cell->bits |= HEX_SUPPLY;
        }
}

// Makes the present owners the starting sides. Running it after BuildVictoryHexLists could leave
// hexes on lists that no longer match their start bits.
void SetHexSideBits()
{
    for (int y = 0; y < SCEN_MAX_HEIGHT; ++y)
        for (int x = 0; x < SCEN_MAX_WIDTH; ++x) {
            ScenarioHex* cell = &gScenario.hexes[y][x];
            const int side = GetPlayerSide(GetHexOwner(cell));
            if (side > 1)
                continue;   // nobody, or an owner who is not in the game
            // Side 0 is stored as both bits clear, so they are cleared first and set again only
            // for side 1.
            cell->bits &= ~u32(HEX_SIDE | HEX_START_SIDE);
            if (side == 1)
                cell->bits |= HEX_SIDE | HEX_START_SIDE;
        }
}

void SetStartingPrestige(bool campaignContinues)
{
    for (int player = 0; player < MAX_PLAYERS; ++player) {
        const Player* entry = GetPlayerPtr(player);
        if (!entry->inGame)
            continue;
        s64 prestige = 0;
        s64 charge = 0;
        if (campaignContinues && !entry->computer) {
            prestige = gPrestige[player];
            // A continuing human pays only for the growth of the core army over its recorded
            // value; a smaller army gives no refund, since a negative charge is ignored below.
            if (gCampaignBlock != 0)
                charge = s64(SumUnitValues(player, 0)) - GetRecordedArmyValue(player);
        } else {
            // A computer player, or anyone in a fresh start, gets the scenario's amount and pays
            // for all units in use that are not gifts.
            prestige = gScenario.players[player].prestige;
            charge = SumUnitValues(player, 2);
        }
        // Scaling comes before the charge: 500 at 150 percent gives 750, and a charge of 200
        // leaves 550. The cap also comes first, so 50000 at 150 percent becomes 60000 and a charge
        // of 5000 leaves 55000.
        if (gPrestigePercent[player] >= 0)
            prestige = prestige * gPrestigePercent[player] / 100;
        // The account is 0-60000: a negative file value must not wrap.
        prestige = prestige < 0 ? 0 : (prestige > PRESTIGE_CAP ? PRESTIGE_CAP : prestige);
        gPrestige[player] = u16(prestige);
        if (charge > 0)
            ChangePrestige(int(charge), player, 1);
    }
}

// Victory --------------------------------------------------------------------------

static bool IsHeldBySide(const VictoryHexEntry& entry, int side)
{
    const ScenarioHex* cell = ScenarioCellPtr(entry.x, entry.y);
    return (cell->bits & HEX_OWNER_MASK) != 0 && GetCellSide(cell) == side;
}

// Returns -1 as soon as the other side holds one of its own targets, that is, a victory hex this
// side began with. Otherwise returns how many of its targets this side holds, which may be 0.
s16 CountVictoryHexes(int side)
{
    if (static_cast<unsigned>(side) > 1)
        return -1;
    const int other = 1 - side;
    for (int i = 0; i < gVictoryHexCount[other] && i < MAX_VICTORY_HEXES; ++i)
        if (IsHeldBySide(gVictoryHexes[other][i], other))
            return -1;
    s16 held = 0;
    for (int i = 0; i < gVictoryHexCount[side] && i < MAX_VICTORY_HEXES; ++i)
        if (IsHeldBySide(gVictoryHexes[side][i], side))
            ++held;
    return held;
}

// An empty list is never "all held": a side without targets cannot win by taking them.
static bool HoldsAllVictoryHexes(int side, int held)
{
    return gVictoryHexCount[side] > 0 && held >= gVictoryHexCount[side];
}

// Campaign: player 0's side against its counts or turn limits.
static u8 CheckCampaignVictory(int side)
{
    const s16 held = CountVictoryHexes(side);
    if (held < 0)
        return RESULT_LOSS;
    const u8* counts = gScenario.victoryCounts;
    // A nonzero first count selects grading by hexes held. The top grade can come on any turn, the
    // lower ones only after the last turn. With counts 5, 3 and 1, holding 4 gives no result
    // during play and RESULT_VICTORY once time is up.
    if (counts[0] != 0) {
        if (held >= counts[0])
            return RESULT_BRILLIANT;
        if (gTurn <= gScenario.totalTurns)
            return RESULT_NONE;
        if (held >= counts[1])
            return RESULT_VICTORY;
        return held >= counts[2] ? RESULT_MINOR : RESULT_LOSS;
    }
    if (!HoldsAllVictoryHexes(side, held))
        return RESULT_NONE;
    // Without counts, speed decides the grade, and the index itself is returned as the result
    // code, so the limits must follow the order of those codes. With limits 10, 14 and 18, taking
    // the last hex on turn 12 returns 1.
    for (int grade = 0; grade < 3; ++grade)
        if (gTurn <= gScenario.turnLimits[grade])
            return u8(grade);
    return RESULT_LOSS;
}

static int FirstHumanOfSide(int side)
{
    for (int player = 0; player < MAX_PLAYERS; ++player)
        if (GetPlayerSide(player) == side && !gPlayerTable[player].computer)
            return player;
    return -1;
}

// Single scenario: an offensive side needs all its hexes, any other side one of them.
static u8 CheckSingleVictory(u8* resultSide)
{
    // Both sides cannot win at once: a winner holds at least one of its targets, and that alone
    // turns the other side's count into -1.
    for (int side = 0; side < 2; ++side) {
        const s16 held = CountVictoryHexes(side);
        if (held < 0)
            continue;
        const bool wins = gScenario.offensive[side] == 1 ? HoldsAllVictoryHexes(side, held) : held >= 1;
        if (!wins)
            continue;
        *resultSide = u8(side);
        if (FirstHumanOfSide(side) >= 0)
            return RESULT_VICTORY;
        // No human won: the result is the humans' loss. With no human at all the
        // winner's victory stands.
        const int human = FirstHumanOfSide(1 - side);
        if (human < 0)
            return RESULT_VICTORY;
        *resultSide = u8(GetPlayerSide(human));
        // If a computer side 0 beats a human side 1, the outcome is RESULT_LOSS with side 1 as the
        // result side.
        return RESULT_LOSS;
    }
    return RESULT_NONE;
}

u8 CheckVictory()
{
    u8 result = RESULT_NONE;
    u8 side = RESULT_SIDE_NONE;
    if (gForcedResultSide < 2) {
        result = gForcedResult;
        side = gForcedResultSide;
    } else if (gCampaignActive) {
        side = u8(GetPlayerSide(0));
        result = side <= 1 ? CheckCampaignVictory(side) : u8(RESULT_NONE);
    } else {
        result = CheckSingleVictory(&side);
    }
    // Applies to all three branches, so even a forced RESULT_NONE becomes a loss after the last
    // turn.
    if (result == RESULT_NONE && gTurn > gScenario.totalTurns) {
        DebugPrint("ran out of time %d %d \n", gTurn, gScenario.totalTurns);
        // The loss is player 0's, as every other loss names the side that lost: the end
        // screen reads "<side> Defeat", and the campaign counts it as player 0's loss.
        const int ownSide = GetPlayerSide(0);
        result = RESULT_LOSS;
        side = u8(ownSide <= 1 ? ownSide : RESULT_SIDE_NONE);
    }
    gScenarioResult = result;
    // While nothing is decided, gResultSide keeps its earlier value.
    if (result != RESULT_NONE)
        gResultSide = side;
    return result;
}

// Before the last turn has passed this only reads the stored result, so an early win is seen only
// after CheckVictory has been called elsewhere.
bool IsScenarioOver()
{
    if (gScenarioResult != RESULT_NONE)
        return true;
    if (gTurn <= gScenario.totalTurns)
        return false;
    if (CheckVictory() == RESULT_NONE)
        DebugPrint("End of scenario. But CheckVictory got nothing \n");
    return true;
}

bool EndScenario()
{
    OpenEndScreen();
    return true;
}

// The first nation of player 0 chooses the track: 0 for country group 0, and 1 for any other
// group.
void PlayScenarioMusic()
{
    gVoicePlaying = 0;
    PlayMusicTrack(CountryGroupOf(gScenario.players[0].nations[0]) != 0 ? 1 : 0);
}
