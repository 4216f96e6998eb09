// turn_test.cpp -- the turn sequence, unit cycling, turn resets and entrenchment.
#include <gtest/gtest.h>

#include "game/dice.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/spotting.h"
#include "game/turn.h"
#include "game/unit_values.h"
#include "game/weather.h"
#include "net/session.h"
#include "platform/debug_log.h"
#include "tests/support/fixture_scenario.h"

namespace {

// Checks the course of a game turn: who plays next, what is reset when a player's turn starts,
// which unit is offered to act, and how units dig in. SetUpTurnFixture prepares the map, the
// equipment and the global rules, and the tests then add players and units. The sequence tests
// mostly begin with StartFirstTurn and go on with EndTurn, which passes to the next player not yet
// done and opens a new turn after the last. Tests of a single function set gCurrentPlayer and
// gCurrentUnit by hand instead.
constexpr int EQ_TANK = 1;
constexpr int EQ_INFANTRY = 2;

void SetUpTurnFixture()
{
  SetUpScenarioFixture(9, 7, TERRAIN_CLEAR);
  FixtureEquipment tank;
  DefineFixtureEquipment(EQ_TANK, tank);
  FixtureEquipment infantry;
  infantry.equipClass = CLASS_INFANTRY;
  infantry.moveMode = MOVEMODE_LEG;
  DefineFixtureEquipment(EQ_INFANTRY, infantry);
  gScenario.startDay = 10;
  gScenario.startMonth = 6;
  gScenario.startYear = 97;
  // Turn 1 is a day turn, so turn 2 is a night turn and the date moves on only with turn 3.
  gScenario.firstTurnDay = 1;
  gScenario.latitude = 2;
  // Email, network, dice recording and the time limit are all off, so a turn change runs locally.
  // A test that needs one of them switches it on after this.
  gEmailGame = 0;
  gNetworkGame = 0;
  gIAm = IAM_NONE;
  gDiceRecord = gDicePlayback = 0;
  gTurnTimeLimit = 0;
}

TEST(TurnSequence, FourPlayersWithOneOutOfTheGame)
{
  SetUpTurnFixture();
  AddFixturePlayer(0, 0);
  // The third argument makes player 1 a computer player.
  AddFixturePlayer(1, 1, true);
  AddFixturePlayer(3, 1);   // player 2 stays out of the game
  Unit* units[4] = {};
  for (int p : {0, 1, 3})
    units[p] = PlaceFixtureUnit(p, EQ_TANK, 2 + p, 2);

  StartFirstTurn(true, 0);
  EXPECT_EQ(gTurn, 1);
  EXPECT_EQ(gFirstTurn, 0);
  EXPECT_EQ(gCurrentPlayer, 0);
  EXPECT_EQ(gCurrentUnit, +units[0]->slot);
  EXPECT_EQ(gScenario.startDay, 10);   // the first turn keeps the date

  // Player 2 is skipped. Each return to player 0 is a new turn, so the two rounds lead from turn 1
  // to turn 3.
  const int order[] = {1, 3, 0, 1, 3, 0};
  for (int i = 0; i < 6; ++i) {
    const int before = gCurrentPlayer;
    EndTurn(false);
    EXPECT_EQ(gCurrentPlayer, order[i]) << i;
    EXPECT_NE(gCurrentPlayer, 2);
    // When player 0 comes up, the new turn has cleared all done marks. In between, the player who
    // just ended keeps his mark.
    if (order[i] == 0) {
      for (int p = 0; p < MAX_PLAYERS; ++p)
        EXPECT_EQ(gPlayerTable[p].done, 0) << p;
    } else {
      EXPECT_EQ(gPlayerTable[before].done, 1);
    }
    EXPECT_EQ(gDiceRecord, 0);   // the record of the change is over
  }
  EXPECT_EQ(gTurn, 3);
  EXPECT_EQ(gScenario.startDay, 11);   // turn 2 was a night turn, turn 3 a day
  // The computer player's turn is watched by a human of its side.
  EndTurn(false);
  EXPECT_EQ(gCurrentPlayer, 1);
  // The view goes to player 3, who shares side 1 with the computer player, and not to player 0,
  // the human on the other side.
  EXPECT_EQ(gViewPlayer, 3);
  EXPECT_EQ(gViewSide, 1);
}

TEST(TurnSequence, EndingTheLastPlayerStartsANewTurnWithTheFirst)
{
  SetUpTurnFixture();
  AddFixturePlayer(0, 0);
  AddFixturePlayer(2, 1);
  PlaceFixtureUnit(0, EQ_TANK, 2, 2);
  PlaceFixtureUnit(2, EQ_TANK, 5, 2);
  StartFirstTurn(true, 0);
  EndTurn(false);
  EXPECT_EQ(gCurrentPlayer, 2);
  // -1 means the turn has no player left. NewTurn then starts again with player 0.
  EXPECT_EQ(NextPlayer(0), -1);   // nobody left who is not done
  EXPECT_TRUE(NewTurn(true, 0));
  EXPECT_EQ(gCurrentPlayer, 0);
  EXPECT_EQ(gTurn, 2);
  EXPECT_EQ(gNightTurn, 1);
}

TEST(TurnSequence, OnlyComputerPlayersSwitchTheFogOff)
{
  SetUpTurnFixture();
  AddFixturePlayer(0, 0, true);
  AddFixturePlayer(1, 1, true);
  StartFirstTurn(true, 0);
  EXPECT_EQ(gFogOfWar, 0);
  // With no human in the game there is no side to look from.
  EXPECT_EQ(gViewSide, SIDE_NONE);
  EXPECT_EQ(gCurrentUnit, -1);   // no units: nobody active
  // The next game of the session has a human: it is played under the fog again.
  SetUpTurnFixture();
  gFogOfWar = 0;   // as the last game left it: the fixture would put it back
  AddFixturePlayer(0, 0, true);
  AddFixturePlayer(1, 1);
  StartFirstTurn(true, 0);
  EXPECT_EQ(gFogOfWar, 1);
  EXPECT_EQ(gViewSide, 1);
}

TEST(TurnSequence, EndTurnFromAMessagePlaysTheDiceBack)
{
  SetUpTurnFixture();
  AddFixturePlayer(0, 0);
  AddFixturePlayer(1, 1);
  StartFirstTurn(true, 0);
  // Set as if dice had arrived with the message. Unlike a local turn change, EndTurn(true) must
  // leave playback on and not start a recording.
  gDicePlayback = 1;
  gDiceIndex = 0;
  EndTurn(true);
  EXPECT_EQ(gCurrentPlayer, 1);
  EXPECT_EQ(gDicePlayback, 1);
  EXPECT_EQ(gDiceRecord, 0);
  gDicePlayback = 0;
}

TEST(PlayerTurn, StartClearsTheTurnFlags)
{
  SetUpTurnFixture();
  AddFixturePlayer(0, 0);
  AddFixturePlayer(1, 1);
  gViewSide = 0;
  Unit* unit = PlaceFixtureUnit(0, EQ_TANK, 2, 2);
  // Everything here belongs to the turn and has to go, except UF_SCENARIO, which must survive the
  // reset.
  unit->flags = UF_MOVED | UF_FINISHED | UF_FIRED | UF_SET_ASIDE | UF_SPOT_MOVED | UF_SPOT_FIRED
      | UF_OVERRAN | UF_SCENARIO;
  unit->suppression = 3;
  unit->ammo = 0;
  // Only with this rule on does the empty ammunition take away the attack.
  gLimitedAmmo = 1;
  StartPlayerTurn(0);
  EXPECT_EQ(unit->flags, UF_CAN_MOVE | UF_SCENARIO);   // out of ammunition: no attack
  EXPECT_EQ(unit->suppression, 0);
  // Player 0 is on the side being viewed, so his own unit is fully visible.
  EXPECT_EQ(unit->visibility & 0x0F, 4);
  unit->ammo = 2;
  StartPlayerTurn(0);
  EXPECT_TRUE(unit->flags & UF_CAN_ATTACK);

  unit->flags = UF_MOVED | UF_IN_DEPLOY_LIST | UF_FINISHED;
  unit->attacksSuffered = 2;
  ResetUnitTurnFlags(0);
  // Unlike StartPlayerTurn, this reset keeps UF_FINISHED. It clears the moved and deploy list
  // flags and gives back move and attack.
  EXPECT_EQ(unit->flags, UF_FINISHED | UF_CAN_MOVE | UF_CAN_ATTACK);
  EXPECT_EQ(unit->attacksSuffered, 0);
}

TEST(UnitCycling, SetAsideUnitsAreSkippedCircularly)
{
  SetUpTurnFixture();
  AddFixturePlayer(0, 0);
  Unit* a = PlaceFixtureUnit(0, EQ_TANK, 2, 2);
  Unit* b = PlaceFixtureUnit(0, EQ_TANK, 3, 2);
  Unit* c = PlaceFixtureUnit(0, EQ_TANK, 4, 2);
  gCurrentPlayer = 0;
  // With no unit selected the search begins at the first slot.
  gCurrentUnit = -1;
  b->flags |= UF_SET_ASIDE;
  EXPECT_EQ(NextUnitToAct(), +a->slot);
  gCurrentUnit = a->slot;
  EXPECT_EQ(NextUnitToAct(), +c->slot);
  gCurrentUnit = c->slot;
  EXPECT_EQ(NextUnitToAct(), +a->slot);
  // Going back from c, the search passes over b, which is set aside, and reaches a.
  EXPECT_EQ(PrevUnitToAct(), +a->slot);
  EXPECT_TRUE(AnyOtherUnitCanAct());
  a->flags &= ~UF_CAN_MOVE;
  EXPECT_EQ(NextUnitToAct(), +c->slot);   // ends with the current unit itself
  EXPECT_FALSE(AnyOtherUnitCanAct());
  // With a unable to move and b set aside, only c is left. NextUnitToAct may return the current
  // unit itself, but PrevUnitToAct returns -1 and also clears the selection.
  EXPECT_EQ(PrevUnitToAct(), -1);
  EXPECT_EQ(gCurrentUnit, -1);
  // A set-aside unit can still be selected.
  EXPECT_TRUE(SetUnitActive(0, b->slot, false, false));
  EXPECT_EQ(gCurrentUnit, +b->slot);
}

TEST(UnitCycling, SetUnitActiveRefusesOthersAndBadSlots)
{
  SetUpTurnFixture();
  AddFixturePlayer(0, 0);
  AddFixturePlayer(1, 1);
  Unit* own = PlaceFixtureUnit(0, EQ_TANK, 2, 2);
  Unit* theirs = PlaceFixtureUnit(1, EQ_TANK, 5, 2);
  gCurrentPlayer = 0;
  gCurrentUnit = own->slot;
  StartLogCapture();
  // Player 0 is to move, so a unit of player 1 is refused even though its slot is valid.
  EXPECT_FALSE(SetUnitActive(1, theirs->slot, false, true));
  EXPECT_FALSE(SetUnitActive(0, -1, false, true));
  EXPECT_FALSE(SetUnitActive(0, 100, false, true));
  EXPECT_FALSE(SetUnitActive(0, 7, false, true));   // a free slot
  // The unit was valid a moment ago; being in reserve instead of on the map is enough to refuse
  // it.
  own->status = US_RESERVE;
  EXPECT_FALSE(SetUnitActive(0, own->slot, false, true));
  EXPECT_TRUE(LogContains("SetUnitActive FAILED for unit[0][100]"));
  StopLogCapture();
  // A refusal leaves the earlier selection as it was.
  EXPECT_EQ(gCurrentUnit, +own->slot);
}

// One unit before and after a single call of UpdatePlayerEntrenchment.
struct EntrenchCase {
  int equipment;
  int terrain;
  int entrenchment;
  int points;
  int expectedEntrenchment;
  int expectedPoints;
};

TEST(Entrenchment, GrowsByTerrainUpToTheCeiling)
{
  // Points left after paying for a level are kept: 12 earned less 4 leaves 8, while 13 less 13
  // leaves 0. At its ceiling a unit gains neither levels nor points, as the last two rows show.
  const EntrenchCase cases[] = {
      {EQ_INFANTRY, TERRAIN_CITY, 0, 0, 1, 8},      // 3 x (3 + 1) = 12: level 1 at 4
      {EQ_INFANTRY, TERRAIN_CLEAR, 1, 10, 2, 0},    // 10 + 3 = 13: level 2
      {EQ_TANK, TERRAIN_FOREST, 1, 12, 2, 2},       // a tank reaches 2 at most
      {EQ_TANK, TERRAIN_FOREST, 2, 0, 2, 0},        // and then stops digging
      {EQ_INFANTRY, TERRAIN_CLEAR, 5, 0, 5, 0},
  };
  for (const EntrenchCase& c : cases) {
    // Each case gets a new map and player, so no unit of the previous case is dug in along with
    // this one.
    SetUpTurnFixture();
    AddFixturePlayer(0, 0);
    Unit* unit = PlaceFixtureUnit(0, c.equipment, 3, 3);
    SetFixtureTerrain(3, 3, c.terrain);
    unit->entrenchment = static_cast<u8>(c.entrenchment);
    unit->entrenchPoints = static_cast<u8>(c.points);
    UpdatePlayerEntrenchment(0);
    EXPECT_EQ(unit->entrenchment, c.expectedEntrenchment) << c.equipment << "/" << c.terrain;
    EXPECT_EQ(unit->entrenchPoints, c.expectedPoints) << c.equipment << "/" << c.terrain;
  }
  // A unit that moved does not dig in, and keeps its flags.
  SetUpTurnFixture();
  AddFixturePlayer(0, 0);
  Unit* unit = PlaceFixtureUnit(0, EQ_INFANTRY, 3, 3);
  // The flag is set by hand; the unit has not really moved.
  unit->flags |= UF_MOVED;
  UpdateEntrenchment(unit);
  EXPECT_EQ(unit->entrenchment, 0);
  EXPECT_TRUE(unit->flags & UF_CAN_MOVE);
  unit->flags &= ~UF_MOVED;
  UpdateEntrenchment(unit);
  // Digging in uses up the unit's turn: it is finished and can neither move nor attack.
  EXPECT_TRUE(unit->flags & UF_FINISHED);
  EXPECT_FALSE(unit->flags & (UF_CAN_MOVE | UF_CAN_ATTACK));
}

TEST(TurnSequence, NextPlayerNotDoneAfterAnEmailLoad)
{
  SetUpTurnFixture();
  AddFixturePlayer(0, 0);
  AddFixturePlayer(1, 1);
  AddFixturePlayer(3, 1);
  gPlayerTable[0].done = 1;
  gPlayerTable[1].done = 1;
  EXPECT_EQ(NextPlayerNotDone(), 3);
  // The answer is the return value. gCurrentPlayer is 1 here, the last player in the game before
  // 3, since player 2 is absent.
  EXPECT_EQ(gCurrentPlayer, 1);
  gPlayerTable[3].done = 1;
  // With everybody done the answer falls back to player 0.
  EXPECT_EQ(NextPlayerNotDone(), 0);
  ClearPlayerTable();
  gCurrentPlayer = -1;
  // Even an empty table with no current player gives 0 and not -1, and here gCurrentPlayer is set
  // to it as well.
  EXPECT_EQ(NextPlayerNotDone(), 0);
  EXPECT_EQ(gCurrentPlayer, 0);
}

}  // namespace
